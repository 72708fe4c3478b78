// The browser build beside the bare SDL2 program (bare.cpp), both built by scripts/web, in one
// run of headless Chromium as a phone (412x915, DPR 2.625):
//   - navigation to the first drawn frame (performance.now() at the program's first present;
//     its origin is the navigation's start), first visits on fresh profiles, the game builds and
//     the bare program taking turns;
//   - requestAnimationFrame intervals while each game build is dragged and its turns animate
//     (rows rising, falling, breaking), and while the bare program draws, p50/p99, and where in
//     the play the longest interval came; apart from them, the longest frame of the splash and
//     the play scene's load before the first turn;
//   - what a first visit downloads of each build (gzip -9 of the site's files, the icons the
//     page itself names, and the rest of the icons, which the offline worker fetches after).
// Usage: node bench/web/measure.mjs [rounds] [build ...]   (from the worktree; tests/web holds
// the driver). A build NAME is build/web/siteNAME with build/web/test-siteNAME beside it (the
// default, "", is scripts/web's own); e.g. configure build/web/gameOs with
// SLIDEFALL_WEB_OPTIMIZE=-Os into siteOs to compare optimisation levels.
import path from 'node:path';
import { readFile, readdir } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve, newProfile, removeProfile, launch, openGame, findMove, phone } from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, '../../build/web');
const rounds = Number(process.argv[2] || 5);
const builds = process.argv.length > 3 ? process.argv.slice(3) : [''];
const label = (b) => (b === '' ? 'game' : 'game' + b);

async function gz(file) {
  return gzipSync(await readFile(file), { level: 9 }).length;
}

// A first visit's download of a site: the page, its script, code and data, the manifest, the
// icons index.html names; the offline worker then caches the other icons.
async function transfer(dir) {
  const page = ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', 'slidefall.js'];
  const html = await readFile(path.join(dir, 'index.html'), 'utf8');
  const named = new Set([...html.matchAll(/href="(icons\/[^"]+)"/g)].map((m) => m[1]));
  const icons = (await readdir(path.join(dir, 'icons'))).map((f) => 'icons/' + f);
  let first = 0, later = 0;
  for (const f of page) first += await gz(path.join(dir, f));
  const wasm = await gz(path.join(dir, 'slidefall.wasm'));
  const data = await gz(path.join(dir, 'slidefall.data'));
  for (const f of icons) (named.has(f) ? (first += await gz(path.join(dir, f))) : (later += await gz(path.join(dir, f))));
  return { wasm, data, first: first + wasm + data, later };
}
const lastGame = [];
const mb = (n) => (n / 1e6).toFixed(2);

function quantile(values, q) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor(q * v.length))];
}

async function firstFrame(url) {
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.slidefallFirstFrame !== undefined, { timeout: 60000 });
    return await page.evaluate(() => window.slidefallFirstFrame);
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
}

// rAF timestamps on the page while `during` runs.
async function intervals(page, during) {
  await page.evaluate(() => {
    const times = [];
    window.frameTimes = times;
    const step = (t) => {
      if (window.frameTimes !== times) return;
      times.push(t);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  await during();
  const t = await page.evaluate(() => window.frameTimes);
  return t.slice(1).map((x, i) => [t[i], x - t[i]]);
}

const sites = await Promise.all(builds.map((b) => serve(path.join(build, 'site' + b))));
const testSites = await Promise.all(builds.map((b) => serve(path.join(build, 'test-site' + b))));
const bare = await serve(path.join(build, 'bare-site'));
try {
  for (const b of builds) {
    const t = await transfer(path.join(build, 'site' + b));
    console.log(`${label(b)} first visit (gzip -9): ${mb(t.first)} MB (wasm ${mb(t.wasm)}, data ${mb(t.data)}), ` +
      `then ${mb(t.later)} MB of icons for the offline cache`);
  }
  const g = builds.map(() => []), b = [];
  for (let i = 0; i < rounds; i++) {
    for (let k = 0; k < builds.length; k++) g[k].push(await firstFrame(sites[k].url));
    b.push(await firstFrame(bare.url));
  }
  const med = (x) => quantile(x, 0.5);
  const list = (x) => `[${x.map((v) => v.toFixed(0)).join(' ')}]`;
  console.log(`first frame (ms, ${rounds} first visits each): bare median ${med(b).toFixed(0)} ${list(b)}`);
  for (let k = 0; k < builds.length; k++) {
    console.log(`  ${label(builds[k])} median ${med(g[k]).toFixed(0)} ${list(g[k])}, ratio ${(med(g[k]) / med(b)).toFixed(2)}`);
  }

  let seconds = 0;
  for (let k = 0; k < builds.length; k++) seconds = Math.max(seconds, await play(builds[k], testSites[k]));
  await bareIntervals(seconds);
} finally {
  for (const s of [...sites, ...testSites, bare]) await s.close();
}

// Six turns of the game (drags found on the board), with its rAF intervals; the seconds it took.
async function play(b, site) {
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const game = await openGame(browser, site.url);
    // The splash, then the play scene's load under its cover: one long frame by design, shown
    // apart from the frames of play.
    const load = await intervals(game.page, () => game.idle());
    const loadWorst = Math.max(...load.map((x) => x[1]));
    let broke = 0;
    const started = Date.now();
    const turnsAt = [];
    const gi = await intervals(game.page, async () => {
      for (let turn = 0; turn < 6; turn++) {
        const r = await game.idle();
        turnsAt.push(await game.page.evaluate(() => performance.now()));
        const move = findMove(r.board.lines);
        if (!move) break;
        await game.drag([move[0], move[1]], move[2], 16);
        const after = await game.until((x) => x.card.name !== null || (x.board && !x.board.busy &&
          JSON.stringify(x.board.lines) !== JSON.stringify(r.board.lines)), 'the turn', 30000);
        if (after.score.score > r.score.score) broke++;
        if (after.card.name !== null) break;
      }
    });
    const seconds = (Date.now() - started) / 1000;
    const d = gi.map((x) => x[1]);
    const worst = gi.reduce((a, x) => (x[1] > a[1] ? x : a), [0, 0]);
    const turn = Math.max(1, turnsAt.filter((t) => t <= worst[0]).length);
    console.log(`${label(b)} splash and play scene's load: longest frame ${loadWorst.toFixed(1)} ms`);
    console.log(`${label(b)} frame intervals (ms, ${d.length} frames over ${seconds.toFixed(1)} s of drags and ` +
      `turns, ${broke} with a break): p50 ${quantile(d, 0.5).toFixed(1)}, p99 ${quantile(d, 0.99).toFixed(1)}, ` +
      `max ${worst[1].toFixed(1)} (in turn ${turn}, ${(worst[0] - turnsAt[turn - 1]).toFixed(0)} ms after its drag began)`);
    lastGame.push(quantile(d, 0.99));
    return seconds;
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
}

async function bareIntervals(seconds) {
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await page.goto(bare.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.slidefallFirstFrame !== undefined, { timeout: 60000 });
    const bi = (await intervals(page, () => new Promise((ok) => setTimeout(ok, seconds * 1000)))).map((x) => x[1]);
    console.log(`bare frame intervals (ms, ${bi.length} frames): p50 ${quantile(bi, 0.5).toFixed(1)}, ` +
      `p99 ${quantile(bi, 0.99).toFixed(1)}, max ${Math.max(...bi).toFixed(1)}; p99 ratio ` +
      lastGame.map((p, k) => `${label(builds[k])} ${(p / quantile(bi, 0.99)).toFixed(2)}`).join(', '));
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
}
