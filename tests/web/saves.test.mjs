// Saves in IndexedDB: a reload, a new browser on the same profile, a hidden tab and a killed
// browser all come back to the game as it was.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, newProfile, removeProfile, launch, openGame, findMove } from './support.mjs';

let server;
before(async () => { server = await serve(); });
after(async () => { await server?.close(); });

// What must survive: the board, the next row, the score and the best.
function kept(r) {
  return { lines: r.board.lines, next: r.board.next, score: r.score.score, best: r.score.best };
}

async function playTurn(game) {
  const r = await game.idle();
  game.savesBefore = r.saves;
  const move = findMove(r.board.lines);
  assert.ok(move, `a movable shape on ${r.board.lines.join('/')}`);
  await game.drag([move[0], move[1]], move[2]);
  return game.until((x) => x.board && !x.board.busy && JSON.stringify(x.board.lines) !== JSON.stringify(r.board.lines),
    'the turn to run');
}

// The turn's game was written (the write starts its copy into IndexedDB at once) and every copy
// is done.
async function stored(game) {
  await game.until((r) => r.saves > game.savesBefore, 'the turn to be saved');
  await game.page.waitForFunction(() => Module.savesPending === 0, { timeout: 10000 });
}

test('a reload and a new browser on the same profile come back to the same game, without the first-game hint', async () => {
  const profile = await newProfile();
  let browser = await launch(profile);
  try {
    let game = await openGame(browser, server.url);
    await playTurn(game);
    await playTurn(game);
    const was = kept(await game.idle());
    await stored(game);

    await game.page.reload({ waitUntil: 'load' });
    await game.started();
    let now = await game.idle();
    assert.deepEqual(kept(now), was);
    assert.equal(now.hint, false);

    await browser.close();
    browser = await launch(profile);
    game = await openGame(browser, server.url);
    now = await game.idle();
    assert.deepEqual(kept(now), was);
    assert.equal(now.hint, false);
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
});

test('a tab hidden mid-game and then a killed browser come back to the last finished turn', async () => {
  const profile = await newProfile();
  let browser = await launch(profile);
  try {
    const game = await openGame(browser, server.url);
    await playTurn(game);
    const was = kept(await game.idle());
    // Hidden as a phone hides it (another app in front): the page saves at once.
    await game.cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await game.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await stored(game);
    browser.process().kill('SIGKILL');
    await new Promise((ok) => browser.process().once('exit', ok));

    browser = await launch(profile);
    const back = await openGame(browser, server.url);
    assert.deepEqual(kept(await back.idle()), was);
  } finally {
    await browser.close().catch(() => {});
    await removeProfile(profile);
  }
});
