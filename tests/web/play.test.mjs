// The game by touch in a phone-sized Chromium: a drag moves a shape and a turn runs, the pause
// button and Resume by taps, a second finger during a drag; nothing logged an error meanwhile.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, newProfile, removeProfile, launch, openGame, findMove } from './support.mjs';

let server, profile, browser, game;

before(async () => {
  server = await serve();
  profile = await newProfile();
  browser = await launch(profile);
  game = await openGame(browser, server.url);
});

after(async () => {
  await browser?.close();
  await server?.close();
  await removeProfile(profile);
});

test('a touch drag moves the shape the columns dragged and a turn runs', async () => {
  const before = await game.idle();
  const move = findMove(before.board.lines);
  assert.ok(move, `a movable shape on ${before.board.lines.join('/')}`);
  const [column, row, columns] = move;
  const moved = before.board.lines[row].replace(/\|/g, '')[column];
  await game.drag([column, row], columns);
  // The turn: the row that was previewed rises, so the board differs from a plain slide.
  const after = await game.until((r) => r.board && !r.board.busy &&
    JSON.stringify(r.board.lines) !== JSON.stringify(before.board.lines), 'the turn to run');
  assert.notEqual(after.board.next, undefined);
  // Boards are dealt at random: a slide that fills a row breaks it, and the shape goes with it.
  const rowsUp = after.board.lines.findIndex((l) => l.replace(/\|/g, '')[column + columns] === moved);
  assert.ok(rowsUp >= 0 || after.score.score > before.score.score,
    `the shape's colour ${moved} at column ${column + columns}, or a row broken: ${after.board.lines.join('/')}`);
});

test('a tap on the pause button opens the pause card and a tap on Resume closes it', async () => {
  await game.idle();
  const r = await game.report();
  const pause = r.card.buttons.find((b) => b.name === 'moreBtn');
  assert.ok(pause, `a pause button among ${r.card.buttons.map((b) => b.name)}`);
  // At the button's edge, not only its middle.
  const edge = [pause.center[0] - pause.size[0] * 0.4, pause.center[1] + pause.size[1] * 0.4];
  await game.tap(await game.toPage(edge, r));
  const open = await game.until((x) => x.card.name !== null, 'the pause card');
  assert.equal(open.card.name, 'MoreScreen');
  await game.tapButton('moreResume');
  await game.until((x) => x.card.name === null, 'the card to close');
});

test('a second finger while one drags does not start a drag of its own', async () => {
  const before = await game.idle();
  const move = findMove(before.board.lines);
  const [column, row] = move;
  const b = before.board;
  const at = (c, rw) => game.toPage([b.origin[0] + c * b.pitch[0], b.origin[1] + rw * b.pitch[1]], before);
  const first = { ...(await at(column, row)), id: 1 };
  const otherMove = findMove(before.board.lines.map((l, i) => (i === row ? l.replace(/[^.|]/g, '.') : l)));
  await game.touch('touchStart', [first]);
  await game.frames(2);
  // The second finger lands on another cell and moves; the first stays put and lets go.
  const second = { ...(otherMove ? await at(otherMove[0], otherMove[1]) : await at(0, b.rows - 1)), id: 2 };
  await game.touch('touchStart', [first, second]);
  await game.frames(2);
  for (let i = 1; i <= 6; i++) {
    await game.touch('touchMove', [first, { ...second, x: second.x + i * 12 }]);
    await game.frames(1);
  }
  await game.touch('touchEnd', [first]);
  await game.frames(2);
  await game.touch('touchEnd', []);
  await game.frames(10);
  const after = await game.idle();
  assert.deepEqual(after.board.lines, before.board.lines, 'no shape moved and no turn ran');
});

test('the game logged no error or warning, its music among what it loaded', async () => {
  await game.frames(30);
  assert.deepEqual(game.problems(), []);
});
