// Frame sequences of the page on a phone, kept as pictures with the other browser screenshots:
// the guided first round, a merge, a big merge, a win and a loss. The page's clock is stopped
// once it has drawn, and each picture is taken after a counted number of frames of 1/60 s, so
// every run shows the same moments; each sequence is checked for what its pictures must show.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { launchPhone, PHONE } from './browser.mjs';
import { startServer } from './serve.mjs';
import {
  buttonPoint, chromaDistance, colourAt, groupOf, inScreenshot, onDate, openGame, record, saveGame, settle, shot, state, tilePoint,
} from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const PALETTE = JSON.parse(readFileSync(resolve('assets/_Configuration/Gameplay.json'), 'utf8'))
  .blockColors.map((c) => [c.r * 255, c.g * 255, c.b * 255]);
const FRAME_MS = 1000 / 60;

// No two neighbours equal, as the desktop's sequences lay their boards out.
function pattern() {
  return Array.from({ length: 5 }, (_, c) => Array.from({ length: 5 }, (_, r) => 1 + ((c + 2 * r) % 5)));
}

// The page with its clock stopped: from here on only step() moves it on.
async function stopClock(page) {
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
}

// Moves the stopped clock on by whole frames, one animation frame each.
async function step(page, frames) {
  for (let i = 0; i < frames; ++i) await page.clock.runFor(FRAME_MS);
}

// The pictures of a sequence: one before the touch, then one at each frame count after it.
async function film(page, name, frames, touch) {
  const pictures = [{ frame: 0, png: await shot(page, `sequence-${name}-0`), state: await state(page) }];
  if (touch) await touch();
  let at = 0;
  for (const frame of frames) {
    await step(page, frame - at);
    at = frame;
    pictures.push({ frame, png: await shot(page, `sequence-${name}-${frame}`), state: await state(page) });
  }
  return pictures;
}

// How many device pixels differ clearly between two pictures, within a box of CSS pixels
// around a point (the whole picture without one).
async function changed(page, a, b, around) {
  return page.evaluate(async ([first, second, box]) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(first), await decode(second)];
    const scale = x.width / innerWidth;
    const [x0, y0, x1, y1] = box
      ? [box.x - box.half, box.y - box.half, box.x + box.half, box.y + box.half].map((v) => Math.round(v * scale))
      : [0, 0, x.width, x.height];
    let count = 0;
    for (let py = Math.max(0, y0); py < Math.min(x.height, y1); ++py)
      for (let px = Math.max(0, x0); px < Math.min(x.width, x1); ++px) {
        const i = (py * x.width + px) * 4;
        const d = Math.abs(x.data[i] - y.data[i]) + Math.abs(x.data[i + 1] - y.data[i + 1]) + Math.abs(x.data[i + 2] - y.data[i + 2]);
        if (d > 60) ++count;
      }
    return count;
  }, [a.toString('base64'), b.toString('base64'), around ?? null]);
}

// Device pixels of a colour family within a band of CSS rows (the whole height without one).
function countColour(page, png, test, band) {
  return inScreenshot(page, png, (image, [source, rows]) => {
    const inside = new Function('return (' + source + ')')();
    const top = rows ? Math.round(rows[0] * image.scale) : 0;
    const bottom = rows ? Math.round(rows[1] * image.scale) : image.height;
    let count = 0;
    for (let y = Math.max(0, top); y < Math.min(image.height, bottom); ++y)
      for (let x = 0; x < image.width; ++x) {
        const i = (y * image.width + x) * 4;
        if (inside(image.data[i], image.data[i + 1], image.data[i + 2])) ++count;
      }
    return count;
  }, [test.toString(), band ?? null]);
}

// The guided round's pointer yellow, and the gold of a big group's word and of the win.
const pointerYellow = (r, g, b) => r > 240 && g > 220 && g < 250 && b > 60 && b < 120;
const accentGold = (r, g, b) => r > 240 && g > 180 && g < 215 && b < 80;
const goldBlock = (r, g, b) => r > 230 && g > 215 && b < 150;
// The dark ground of the line under the board (the lesson's, and the lost board's note).
const lineGround = (r, g, b) => r < 45 && g < 45 && b > 35 && b < 80;

// The value whose palette colour a block's pixels are nearest to.
function valueOf(seen) {
  return PALETTE.map((c) => chromaDistance(c, seen)).reduce((best, d, i, all) => (d < all[best] ? i : best), 0) + 1;
}

// Opens the page over a saved board, starts the round and stops the clock.
async function openRound(phone, server, board, score = 40) {
  if (board) await saveGame(phone.context, server.url, record(board, score));
  const page = await openGame(phone.context, onDate(server.url));
  await settle(page);
  const start = await buttonPoint(page, 'start');
  if (start) {
    await page.touchscreen.tap(start[0], start[1]);
    await settle(page);
  }
  await stopClock(page);
  return page;
}

async function tapTile(page, column, row) {
  const point = await tilePoint(page, column, row);
  await page.touchscreen.tap(point[0], point[1]);
  return point;
}

// Each picture of a sequence differs from the one before it: the sequence moves.
async function assertMoves(page, pictures) {
  for (let i = 1; i < pictures.length; ++i) {
    const count = await changed(page, pictures[i - 1].png, pictures[i].png);
    assert.ok(count > 500, `frame ${pictures[i].frame} differs from frame ${pictures[i - 1].frame} in ${count} pixels`);
  }
}

describe('frame sequences of the page on a phone', { timeout: 600000 }, () => {
  let server;
  before(async () => {
    server = await startServer(SITE);
  });
  after(async () => {
    await server?.close();
  });

  // Each sequence on a fresh profile, so that one's saved game is not the next one's.
  async function withPhone(options, fn) {
    const phone = await launchPhone(options);
    try {
      await fn(phone);
    } finally {
      await phone.close();
    }
  }

  test('the guided first round points at its block, lets go of it at the touch, and points again on the next board', () =>
    withPhone({ firstRound: true }, async (phone) => {
      const page = await openGame(phone.context, onDate(server.url));
      await settle(page);
      await stopClock(page);
      const { guided } = await state(page);
      assert.equal(guided?.step, 0, 'the lesson waits on its first board');
      const [column, row] = guided.target;
      const target = await tilePoint(page, column, row);
      const pictures = await film(page, 'first-round', [6, 30, 150], () => tapTile(page, column, row));
      // The pointer stands over its block, a little above its top face.
      const near = [target[1] - 120, target[1] + 40];
      assert.ok(await countColour(page, pictures[0].png, pointerYellow, near) > 3000, 'the pointer stands over the block to tap');
      assert.ok(await countColour(page, pictures[1].png, pointerYellow) < 300, 'the pointer goes once the touch is taken');
      assert.ok(await changed(page, pictures[0].png, pictures[2].png, { x: target[0], y: target[1], half: 40 }) > 2000,
        'the touched block changed where the finger landed');
      const last = pictures.at(-1);
      assert.equal(last.state.guided?.step, 1, 'the second board is on');
      assert.ok(await countColour(page, last.png, pointerYellow) > 3000, 'the second board points again');
      await assertMoves(page, pictures);
      assert.deepEqual(page.problems, []);
    }));

  test('a merge: the group slides into the touched block, which rises to the next value\'s colour', () =>
    withPhone({}, async (phone) => {
      const board = pattern();
      board[3][2] = board[2][2];
      const value = board[2][2];
      const page = await openRound(phone, server, board);
      const point = await tilePoint(page, 2, 2);
      const pictures = await film(page, 'merge', [1, 6, 12, 30, 90], () => tapTile(page, 2, 2));
      assert.equal(valueOf(await inScreenshot(page, pictures[0].png, colourAt, { x: point[0], y: point[1] })), value);
      assert.ok(await changed(page, pictures[0].png, pictures[3].png, { x: point[0], y: point[1], half: 60 }) > 3000,
        'the board changed where the finger landed');
      const last = pictures.at(-1);
      assert.equal(last.state.board[2][2], value + 1);
      const where = await tilePoint(page, 2, 2);
      const seen = await inScreenshot(page, last.png, colourAt, { x: where[0], y: where[1] });
      assert.equal(valueOf(seen), value + 1, `the merged block's pixels ${seen.map(Math.round)} have the colour of a ${value + 1}`);
      await assertMoves(page, pictures.slice(0, -1));
      assert.deepEqual(page.problems, []);
    }));

  test('a big merge: a perfect wave of six gets its word over the board, and the word goes again', () =>
    withPhone({}, async (phone) => {
      const board = pattern();
      for (const [c, r] of [[1, 2], [3, 2], [2, 1], [2, 3], [1, 1], [2, 2]]) board[c][r] = 4;
      const page = await openRound(phone, server, board);
      const hud = await buttonPoint(page, 'settings');
      const pictures = await film(page, 'big-merge', [1, 4, 10, 20, 40, 150], () => tapTile(page, 2, 2));
      const worded = pictures.filter((p) => p.state.feedback?.word === 'PERFECT');
      assert.ok(worded.length > 0, `PERFECT is shown at some frame (${pictures.map((p) => p.state.feedback?.word)})`);
      // The word stands between the HUD and the board; the HUD's own gold stays above it.
      const band = [(hud ? hud[1] : 0) + 60, PHONE.height * 0.45];
      const gold = await countColour(page, worded.at(-1).png, accentGold, band);
      assert.ok(gold > 2000, `the word's gold over the board (${gold} pixels)`);
      const after = await countColour(page, pictures.at(-1).png, accentGold, band);
      assert.ok(after < gold / 10, `the word has gone (${after} pixels left)`);
      assert.equal(pictures.at(-1).state.score, pictures[0].state.score + 4 * groupOf(board, 2, 2).length * 5);
      await assertMoves(page, pictures.slice(0, -1));
      assert.deepEqual(page.problems, []);
    }));

  test('a win: the gold wave runs over the board and the win card comes with the round\'s score', () =>
    withPhone({}, async (phone) => {
      const board = pattern();
      board[2][2] = board[3][2] = 9;
      const page = await openRound(phone, server, board);
      const pictures = await film(page, 'win', [10, 20, 35, 70, 100], () => tapTile(page, 2, 2));
      const before = await countColour(page, pictures[0].png, goldBlock);
      const wave = Math.max(...(await Promise.all(pictures.slice(1, 4).map((p) => countColour(page, p.png, goldBlock)))));
      assert.ok(wave > before + 5000, `the gold wave (${wave} gold pixels against ${before} before)`);
      const last = pictures.at(-1);
      assert.ok(last.state.screens.includes('GameoverWin'), `the win screen is open: ${last.state.screens}`);
      assert.equal(last.state.result.score, last.state.score);
      assert.equal(last.state.result.newBest, true, 'the record had no best: this round\'s is a new one');
      // The card darkens the middle of the screen where the board was.
      const middle = { x: PHONE.width / 2, y: PHONE.height / 2 };
      const [lit, carded] = await Promise.all([pictures[0], last].map((p) => inScreenshot(page, p.png, colourAt, middle)));
      assert.ok(carded.reduce((a, b) => a + b) < lit.reduce((a, b) => a + b) * 0.7, `the card lies over the board: ${carded} against ${lit}`);
      await assertMoves(page, pictures.slice(0, 4));
      assert.deepEqual(page.problems, []);
    }));

  // The merge's refill leaves no equal neighbours: the new block (1 to 4) lands among 5 to 8.
  test('a loss: the dead board stays in sight with its note, then the loss card says the score starts again', () =>
    withPhone({}, async (phone) => {
      const board = Array.from({ length: 5 }, (_, c) => Array.from({ length: 5 }, (_, r) => 5 + ((c + 2 * r) % 4)));
      board[1][4] = board[2][4] = 6;
      const page = await openRound(phone, server, board, 300);
      const pictures = await film(page, 'loss', [10, 40, 80, 120, 160], () => tapTile(page, 2, 4));
      const shown = pictures.filter((p) => p.state.screens.includes('GameoverLose')).map((p) => p.frame);
      // The note stands on its dark line below the board while the lost board shows.
      const noteBand = [PHONE.height * 0.78, PHONE.height * 0.89];
      const [without, noted] = await Promise.all([pictures[0], pictures[2]].map((p) => countColour(page, p.png, lineGround, noteBand)));
      assert.ok(noted > 100000 && without < noted / 10, `the note's line below the board (${noted} pixels, ${without} before the tap)`);
      assert.ok(shown.length > 0 && shown[0] >= 80, `the lost board stays in sight a while before the card (card at ${shown})`);
      const last = pictures.at(-1);
      assert.ok(last.state.screens.includes('GameoverLose'), `the loss screen is open: ${last.state.screens}`);
      assert.equal(last.state.result.note, 'Your score starts again from 0');
      const middle = { x: PHONE.width / 2, y: PHONE.height / 2 };
      const [lit, carded] = await Promise.all([pictures[0], last].map((p) => inScreenshot(page, p.png, colourAt, middle)));
      assert.ok(carded.reduce((a, b) => a + b) < lit.reduce((a, b) => a + b) * 0.7, `the card lies over the board: ${carded} against ${lit}`);
      await assertMoves(page, pictures.slice(0, 4));
      assert.deepEqual(page.problems, []);
    }));
});
