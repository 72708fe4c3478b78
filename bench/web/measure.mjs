// The browser build beside the bare SDL2 program (bare.cpp), both built by scripts/web, in one
// run of headless Chromium as a phone (412x915, DPR 2.625):
//   - navigation to the first drawn frame (performance.now() at the program's first present;
//     its origin is the navigation's start), first visits on fresh profiles, game and bare
//     program taking turns;
//   - requestAnimationFrame intervals while the game is dragged and its turns animate (rows
//     rising, falling, breaking), and while the bare program draws, p50/p99.
// Usage: node bench/web/measure.mjs [rounds]   (from the worktree; tests/web holds the driver)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, newProfile, removeProfile, launch, openGame, findMove, phone } from '../../tests/web/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, '../../build/web');
const rounds = Number(process.argv[2] || 5);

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
    window.frameTimes = [];
    const step = (t) => { window.frameTimes.push(t); if (window.frameTimes) requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
  await during();
  const t = await page.evaluate(() => window.frameTimes);
  return t.slice(1).map((x, i) => x - t[i]);
}

const game = await serve(path.join(build, 'site'));
const bare = await serve(path.join(build, 'bare-site'));
const tests = await serve(path.join(build, 'test-site'));
try {
  const g = [], b = [];
  for (let i = 0; i < rounds; i++) {
    g.push(await firstFrame(game.url));
    b.push(await firstFrame(bare.url));
  }
  const med = (x) => quantile(x, 0.5);
  console.log(`first frame (ms, ${rounds} first visits each): game median ${med(g).toFixed(0)} ` +
    `[${g.map((x) => x.toFixed(0)).join(' ')}], bare median ${med(b).toFixed(0)} ` +
    `[${b.map((x) => x.toFixed(0)).join(' ')}], ratio ${(med(g) / med(b)).toFixed(2)}`);

  const profile = await newProfile();
  const browser = await launch(profile);
  let seconds = 0;
  try {
    const play = await openGame(browser, tests.url);
    let broke = 0;
    const started = Date.now();
    const gi = await intervals(play.page, async () => {
      for (let turn = 0; turn < 6; turn++) {
        const r = await play.idle();
        const move = findMove(r.board.lines);
        if (!move) break;
        await play.drag([move[0], move[1]], move[2], 16);
        const after = await play.until((x) => x.card.name !== null || (x.board && !x.board.busy &&
          JSON.stringify(x.board.lines) !== JSON.stringify(r.board.lines)), 'the turn', 30000);
        if (after.score.score > r.score.score) broke++;
        if (after.card.name !== null) break;
      }
    });
    seconds = (Date.now() - started) / 1000;
    console.log(`game frame intervals (ms, ${gi.length} frames over ${seconds.toFixed(1)} s of drags and ` +
      `turns, ${broke} with a break): p50 ${quantile(gi, 0.5).toFixed(1)}, p99 ${quantile(gi, 0.99).toFixed(1)}, ` +
      `max ${Math.max(...gi).toFixed(1)}`);
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    await page.goto(bare.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.slidefallFirstFrame !== undefined, { timeout: 60000 });
    const bi = await intervals(page, () => new Promise((ok) => setTimeout(ok, seconds * 1000)));
    console.log(`bare frame intervals (ms, ${bi.length} frames): p50 ${quantile(bi, 0.5).toFixed(1)}, ` +
      `p99 ${quantile(bi, 0.99).toFixed(1)}, max ${Math.max(...bi).toFixed(1)}; ` +
      `p99 ratio ${(quantile(gi, 0.99) / quantile(bi, 0.99)).toFixed(2)}`);
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
} finally {
  await game.close();
  await bare.close();
  await tests.close();
}
