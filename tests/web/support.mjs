// The browser tests' driver: the test site (build/web/test-site) served on 127.0.0.1, Debian's
// Chromium as a phone (412x915 CSS pixels, device pixel ratio 2.625, touch), real touches through
// the DevTools protocol, and the game's state through the test build's hook.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.SLIDEFALL_WEB_SITE ||
  path.resolve(here, '../../build/web/test-site');
export const browserPath = process.env.SLIDEFALL_CHROMIUM || '/usr/bin/chromium';
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

// A static server of the site; close() cuts the network for the page (the next requests fail).
export async function serve(dir = siteDir) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (file.endsWith(path.sep) || url.pathname === '/') file = path.join(file, 'index.html');
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      for (const s of sockets) s.destroy();
      await new Promise((ok) => server.close(ok));
    },
  };
}

export async function newProfile() {
  return mkdtemp(path.join(tmpdir(), 'slidefall-web-'));
}

export async function removeProfile(dir) {
  await rm(dir, { recursive: true, force: true });
}

// Chromium without its background connections (this machine has no network but loopback), with
// WebGL on its CPU rasteriser; --no-sandbox only where Chromium refuses to start without it (root).
export async function launch(profile) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', ...(process.env.X_MUTE ? [process.env.X_MUTE] : []), ...(process.env.SLIDEFALL_WEB_DUMPIO ? ['--enable-logging=stderr', '--v=' + process.env.SLIDEFALL_WEB_DUMPIO] : [])];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: browserPath, headless: true, userDataDir: profile, args,
    dumpio: !!process.env.SLIDEFALL_WEB_DUMPIO });
}

// A page of the game as a phone, with everything it logs kept; resolves once the first game frame
// was drawn.
export async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  const logs = [];
  page.on('console', (m) => logs.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => logs.push({ type: 'error', text: String(e) }));
  const cdp = await page.createCDPSession();
  await page.goto(url, { waitUntil: 'load' });
  const game = new Game(page, cdp, logs);
  await game.started();
  return game;
}

export class Game {
  constructor(page, cdp, logs) {
    this.page = page;
    this.cdp = cdp;
    this.logs = logs;
  }

  async started() {
    await this.page.waitForFunction(() => window.slidefallFirstFrame !== undefined, { timeout: 60000 });
  }

  async report() {
    return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._slidefall_test_report())));
  }

  // Waits until `test(report)` holds; fails with the last report after `timeout` ms.
  async until(test, what, timeout = 20000) {
    const end = Date.now() + timeout;
    let r;
    for (;;) {
      r = await this.report();
      if (test(r)) return r;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last report: ${JSON.stringify(r)}`);
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }

  // A point of the game's screen (pixels of the game area, bottom-left origin) in CSS pixels of
  // the page.
  async toPage([x, y], report) {
    const vp = (report || await this.report()).viewport;
    return this.page.evaluate((vp, x, y) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + ((vp.x + x) * r.width) / c.width, y: r.top + ((vp.y + vp.h - y) * r.height) / c.height };
    }, vp, x, y);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async frames(n = 2) {
    await this.page.evaluate((n) => new Promise((ok) => {
      const step = () => (--n <= 0 ? ok() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  async tap(point) {
    await this.touch('touchStart', [point]);
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(3);
  }

  // Taps the button of the open card (or of the play screen) whose object name matches `name`.
  // Cards slide in: the button is tapped once it has stopped moving.
  async tapButton(name) {
    const find = (r) => r.card.buttons.find((x) => (name instanceof RegExp ? name.test(x.name) : x.name === name));
    let last = null;
    const r = await this.until((x) => {
      const b = find(x);
      const still = b && last && b.center[0] === last[0] && b.center[1] === last[1];
      last = b ? b.center : null;
      return still;
    }, `the button ${name} to be still`);
    await this.tap(await this.toPage(find(r).center, r));
  }

  // Drags the cell (column, row from the top) `columns` columns sideways, a finger at a time
  // through `steps` moves.
  async drag(cell, columns, steps = 8) {
    const r = await this.report();
    const b = r.board;
    const at = (c, row) => [b.origin[0] + c * b.pitch[0], b.origin[1] + row * b.pitch[1]];
    const from = await this.toPage(at(cell[0], cell[1]), r);
    const to = await this.toPage(at(cell[0] + columns, cell[1]), r);
    await this.touch('touchStart', [from]);
    await this.frames(2);
    for (let i = 1; i <= steps; i++) {
      await this.touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y }]);
      await this.frames(1);
    }
    await this.frames(2);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  async idle() {
    return this.until((r) => r.board && !r.board.busy && r.card.name === null, 'the board to be ready');
  }

  problems() {
    return this.logs.filter((l) => l.type === 'error' || l.type === 'warning' || l.type === 'warn');
  }
}

// A move on the board as text: a shape (run of one character) with a free cell beside it, as
// [column, row, columns to move].
export function findMove(lines) {
  for (let row = lines.length - 1; row >= 0; row--) {
    // Cells and the shapes they belong to: a run of one character, '|' ending a run early.
    const cells = [];
    let shape = -1;
    let last = null;
    for (const ch of lines[row]) {
      if (ch === '|') { last = null; continue; }
      if (ch !== '.' && ch !== last) shape++;
      cells.push(ch === '.' ? -1 : shape);
      last = ch === '.' ? null : ch;
    }
    for (let c = 0; c < cells.length; c++) {
      if (cells[c] < 0) continue;
      let end = c;
      while (end + 1 < cells.length && cells[end + 1] === cells[c]) end++;
      if (end + 1 < cells.length && cells[end + 1] < 0) return [c, row, 1];
      if (c > 0 && cells[c - 1] < 0) return [c, row, -1];
      c = end;
    }
  }
  return null;
}
