// The page as a phone player meets it: offline after the first visit, Back, and a whole game to
// game over and "Play again" without a console error or warning.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, newProfile, removeProfile, launch, openGame, findMove } from './support.mjs';

test('after the first visit the game starts and plays with the network cut', async () => {
  const server = await serve();
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const game = await openGame(browser, server.url);
    await game.page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active && r.active.state === 'activated' && !!navigator.serviceWorker.controller;
    }, { timeout: 30000 });
    await server.close();
    await game.page.reload({ waitUntil: 'load' });
    await game.started();
    const r = await game.idle();
    const move = findMove(r.board.lines);
    await game.drag([move[0], move[1]], move[2]);
    await game.until((x) => x.board && !x.board.busy && JSON.stringify(x.board.lines) !== JSON.stringify(r.board.lines),
      'a turn offline');
  } finally {
    await browser.close();
    await server.close().catch(() => {});
    await removeProfile(profile);
  }
});

test('Back opens the pause card and the page stays', async () => {
  const server = await serve();
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const game = await openGame(browser, server.url);
    await game.idle();
    const url = game.page.url();
    await game.page.evaluate(() => history.back());
    const r = await game.until((x) => x.card.name !== null, 'the pause card');
    assert.equal(r.card.name, 'MoreScreen');
    assert.equal(game.page.url(), url);
    // A second Back closes the card, and the game is still there.
    await game.page.evaluate(() => history.back());
    await game.until((x) => x.card.name === null, 'the card to close');
    assert.equal(game.page.url(), url);
  } finally {
    await browser.close();
    await server.close();
    await removeProfile(profile);
  }
});

test('a whole game to game over and "Play again" logs no error or warning', async () => {
  const server = await serve();
  const profile = await newProfile();
  const browser = await launch(profile);
  try {
    const game = await openGame(browser, server.url);
    let over = null;
    for (let turn = 0; turn < 300 && !over; turn++) {
      const r = await game.until((x) => x.card.name !== null || (x.board && !x.board.busy), 'a turn or a card', 30000);
      if (r.card.name !== null) {
        // The continue offer is declined with its close button, which shows after a while;
        // game over ends the loop.
        if (r.card.name === 'ContinueScreen') {
          const offer = await game.until((x) => x.card.name !== 'ContinueScreen' ||
            x.card.buttons.some((b) => b.name !== 'continueWatch'), 'the close button', 30000);
          if (offer.card.name === 'ContinueScreen') {
            await game.tapButton(offer.card.buttons.find((b) => b.name !== 'continueWatch').name);
          }
          continue;
        }
        over = r;
        break;
      }
      const move = findMove(r.board.lines);
      if (!move) { await game.frames(5); continue; }
      await game.drag([move[0], move[1]], move[2]);
      await game.until((x) => x.card.name !== null || (x.board && !x.board.busy &&
        JSON.stringify(x.board.lines) !== JSON.stringify(r.board.lines)), 'the turn', 30000).catch(() => {});
    }
    assert.ok(over, 'the game ended');
    assert.match(over.card.name, /over/i);
    await game.tapButton('overRestart');
    // An interstitial test ad may come between games; it closes once its button shows.
    const between = await game.until((x) => x.ad === null || x.ad.close !== null, 'the ad to be closable', 30000);
    if (between.ad) await game.tap(await game.toPage(between.ad.close.center, between));
    // A new game shows only its first rows (the lost one, or an older save of it, a high board).
    // Its score need not be 0: boards are dealt at random, and its opening turn may break a row.
    const rowsTaken = (x) => x.board.lines.filter((l) => /[^.|]/.test(l)).length;
    const fresh = await game.until((x) => x.card.name === null && x.board && !x.board.busy &&
      rowsTaken(x) < x.board.rows / 2, 'a new game', 30000);
    assert.ok(fresh.board.lines.length > 0);
    assert.deepEqual(game.problems(), []);
  } finally {
    await browser.close();
    await server.close();
    await removeProfile(profile);
  }
});
