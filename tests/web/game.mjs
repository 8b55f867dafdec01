// Playing the page as a finger would, and reading back what the game and the screen show.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

export const SHOTS = process.env.WOBBLY_SHOTS || 'build/web/tests/browser';

// Collects what the page says that it should not: every console error and warning, and every
// uncaught error, in page.problems; a line matching one of `expected` goes to page.expected
// instead. A test adds patterns to page.expecting as it comes to them.
export function watchConsole(page, expected = []) {
  page.problems = [];
  page.expected = [];
  page.expecting = [...expected];
  page.on('console', (message) => {
    const type = message.type();
    if (type !== 'error' && type !== 'warning') return;
    const text = message.text();
    if (page.expecting.some((pattern) => pattern.test(text))) page.expected.push(text);
    else page.problems.push(`console ${type}: ${text}`);
  });
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  return page;
}

// Opens the page and waits for its first drawn frame, watching its console (above).
// prepare(page), when given, runs before the page loads (to stand in for a browser API).
export async function openGame(context, url, { prepare, expected } = {}) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  watchConsole(page, expected);
  await page.goto(url);
  await page.waitForFunction(() => window.wobblyFirstFrameAt !== undefined, null, { timeout: 60000 });
  return page;
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._wobbly_state_json())));
}

// Until nothing moves or waits, as the driver's settle; a few frames first, so that a touch
// given just before has been read.
export async function settle(page) {
  const frame = () => JSON.parse(UTF8ToString(Module._wobbly_state_json())).frame;
  const start = await page.evaluate(frame);
  await page.waitForFunction(
    ([source, from]) => new Function('return (' + source + ')()')() >= from + 3 && Module._wobbly_busy() === 0,
    [frame.toString(), start], { timeout: 60000, polling: 50 });
}

export async function tilePoint(page, column, row) {
  return JSON.parse(await page.evaluate(([c, r]) => UTF8ToString(Module._wobbly_tile_point(c, r)), [column, row]));
}

export async function buttonPoint(page, which) {
  return JSON.parse(await page.evaluate((w) => Module.ccall('wobbly_button_point', 'string', ['string'], [w]), which));
}

export async function shot(page, name) {
  await mkdir(SHOTS, { recursive: true });
  const png = await page.screenshot();
  await writeFile(join(SHOTS, name + '.png'), png);
  return png;
}

// Runs fn(image, arg) in the page on the decoded screenshot, with image = {width, height,
// data (RGBA), scale (device pixels per CSS pixel)}.
export async function inScreenshot(page, png, fn, arg) {
  return page.evaluate(
    async ([base64, source, input]) => {
      const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height);
      const image = { width: bitmap.width, height: bitmap.height, data: pixels.data, scale: bitmap.width / innerWidth };
      return new Function('image', 'arg', 'return (' + source + ')(image, arg);')(image, input);
    },
    [png.toString('base64'), fn.toString(), arg]);
}

// The mean colour of a few device pixels around a point given in CSS pixels.
export function colourAt(image, { x, y }) {
  const cx = Math.round(x * image.scale), cy = Math.round(y * image.scale);
  const sum = [0, 0, 0];
  let n = 0;
  for (let dy = -3; dy <= 3; ++dy)
    for (let dx = -3; dx <= 3; ++dx) {
      const i = ((cy + dy) * image.width + cx + dx) * 4;
      sum[0] += image.data[i]; sum[1] += image.data[i + 1]; sum[2] += image.data[i + 2]; ++n;
    }
  return sum.map((v) => v / n);
}

// The tapped block's connected group of equal neighbours, as the rules find it.
export function groupOf(board, column, row) {
  const value = board[column][row];
  const seen = new Set([column + ',' + row]);
  const todo = [[column, row]];
  while (todo.length) {
    const [c, r] = todo.pop();
    for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const nc = c + dc, nr = r + dr, key = nc + ',' + nr;
      if (board[nc] === undefined || board[nc][nr] !== value || seen.has(key)) continue;
      seen.add(key);
      todo.push([nc, nr]);
    }
  }
  return [...seen].map((key) => key.split(',').map(Number));
}

// Blocks fall towards row 0 in their column: the merged block ends lower by the number of its
// group's blocks that left the tiles below it.
// The tiles whose block has an equal neighbour, nearest the player first.
export function mergeableTiles(board) {
  const tiles = [];
  for (let r = 0; r < board.length; ++r)
    for (let c = 0; c < board.length; ++c) if (groupOf(board, c, r).length > 1) tiles.push([c, r]);
  return tiles;
}

// The first of them; null when none.
export function mergeableTile(board) {
  return mergeableTiles(board)[0] ?? null;
}

// The day every page test plays unless it asks for another: a test never depends on today.
export const TEST_DATE = '2026-03-14';

// The page's address with a given day as its today (the test server's switch).
export function onDate(url, date = TEST_DATE) {
  return url + 'day/' + date + '/';
}

// 1234567 as "1,234,567", as the game writes scores.
export function groupedNumber(value) {
  return String(value).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

export function mergedTile(board, column, row) {
  const below = groupOf(board, column, row).filter(([c, r]) => c === column && r < row).length;
  return [column, row - below];
}

// How far apart two colours are in hue and saturation, brightness left out (the light on a
// block's face varies).
export function chromaDistance(a, b) {
  const norm = (c) => { const s = c[0] + c[1] + c[2] || 1; return c.map((v) => v / s); };
  const na = norm(a), nb = norm(b);
  return Math.hypot(na[0] - nb[0], na[1] - nb[1], na[2] - nb[2]);
}

// Touches TAP TO START (the start screen kept as a screenshot) and waits for the HUD.
export async function tapStart(page) {
  await shot(page, 'start-screen');
  const button = await buttonPoint(page, 'start');
  if (!button) throw new Error('the start button is not on the screen');
  await page.touchscreen.tap(button[0], button[1]);
  await settle(page);
}

// Merging from the corner nearest the player ends a daily board within a few dozen taps, a
// few hundred at most. A tap that merges nothing goes to the next group instead. The state once
// the result screen has settled.
export async function playToTheEnd(page) {
  let played = await state(page);
  let skip = 0;
  for (let taps = 0; played.state === 'Gameplay' && taps < 300; ++taps) {
    const tiles = mergeableTiles(played.board);
    const before = played.score;
    if (tiles.length) {
      const [column, row] = tiles[skip % tiles.length];
      const point = await tilePoint(page, column, row);
      await page.touchscreen.tap(point[0], point[1]);
    }
    await settle(page);
    played = await state(page);
    skip = played.score === before ? skip + 1 : 0;
  }
  if (!/^GameOver(Win|Lose)$/.test(played.state)) throw new Error(`the round did not end: ${played.state}`);
  await page.waitForTimeout(1000);
  await settle(page);
  return state(page);
}

// Taps the first block with an equal neighbour and waits for the turn to end; the state after.
export async function mergeOnce(page) {
  const before = await state(page);
  const tile = mergeableTile(before.board);
  if (!tile) throw new Error('the board has no group to merge');
  const point = await tilePoint(page, tile[0], tile[1]);
  await page.touchscreen.tap(point[0], point[1]);
  await settle(page);
  const after = await state(page);
  if (after.score <= before.score) throw new Error(`the tap on ${tile} merged nothing`);
  return after;
}

// A player record holding this board (board[c][r], 0 for an empty tile) and score, in the
// progress file's own form.
export function record(board, score) {
  const tiles = [];
  board.forEach((column, c) => column.forEach((value, r) => tiles.push({
    tilePosition: { x: c, y: 0.0, z: r }, isTileEmpty: value === 0, blockValue: value, tileIndex: { x: c, y: r },
  })));
  const progress = {
    Level: Math.floor(score / 500), globalLevelDoneCount: 1, tutorialDone: false, tiles,
    currentScore: score, bestScore: 0, score: score % 500, BackgroundIndex: 0, musicOn: true, sfxOn: true,
    hapticOn: true, appQuitTime: 0.0, finishedTutorials: 0, antiResurection: false,
  };
  return Buffer.from(JSON.stringify(progress)).toString('base64');
}

// Puts a saved game (the progress file's text) where the page's IndexedDB file system keeps
// it, from another page of the same origin, before the game's page opens: Emscripten's
// database is named after the mount point, at its version 21, one record per path.
export async function saveGame(context, url, saved) {
  const page = await context.newPage();
  await page.goto(url + 'saving-a-game');
  await page.evaluate((text) => new Promise((done, failed) => {
    const opening = indexedDB.open('/data', 21);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    opening.onerror = () => failed(String(opening.error));
    opening.onsuccess = () => {
      const db = opening.result;
      const writing = db.transaction('FILE_DATA', 'readwrite');
      const store = writing.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40755 }, '/data/wobbly-ten');
      store.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(text) }, '/data/wobbly-ten/kelopp');
      writing.oncomplete = () => { db.close(); done(); };
      writing.onabort = () => failed(String(writing.error));
    };
  }), saved);
  await page.close();
}

// Fakes the page being hidden or shown again, as a phone's browser does when it switches apps.
export function hideAndShow(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
