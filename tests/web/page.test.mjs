// The web page in headless Chromium emulating a phone: it starts cleanly, takes touches, keeps
// the board in IndexedDB and plays offline from its service worker.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { launchPhone, PHONE } from './browser.mjs';
import { startServer } from './serve.mjs';
import {
  buttonPoint, chromaDistance, colourAt, groupedNumber, groupOf, hideAndShow, inScreenshot, mergeableTile, mergeableTiles, mergedTile,
  onDate, openGame, settle, shot, state, tapStart, TEST_DATE, tilePoint, watchConsole,
} from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const PALETTE = JSON.parse(readFileSync(resolve('assets/_Configuration/Gameplay.json'), 'utf8'))
  .blockColors.map((c) => [c.r * 255, c.g * 255, c.b * 255]);

// WOBBLY_DAILY_DATES (comma-separated) plays other days too, as the calendar run does; each
// daily round takes up to two minutes of the suite's time.
const dailyDates = (process.env.WOBBLY_DAILY_DATES || TEST_DATE).split(',');

describe('the page on a phone', { timeout: 240000 + 120000 * (dailyDates.length - 1) }, () => {
  let server, phone;
  before(async () => {
    server = await startServer(SITE);
    phone = await launchPhone();
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  test('starts with no console error, fills the screen at the device pixel ratio and opens the HUD on a touch of TAP TO START', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]);
    await settle(page);
    assert.deepEqual((await state(page)).screens, ['Tutorial']);
    await tapStart(page);
    const playing = await state(page);
    assert.deepEqual(playing.screens, ['Gameplay']);
    assert.equal(playing.hud.level, '1');
    await shot(page, 'hud');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a touch on a block merges its group, and the merged block shows its new value\'s colour', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    await tapStart(page);
    const before = await state(page);
    const tile = mergeableTile(before.board);
    assert.ok(tile, 'the fresh board has a group to merge');
    const [column, row] = tile;
    const value = before.board[column][row];
    const size = groupOf(before.board, column, row).length;
    const point = await tilePoint(page, column, row);
    await page.touchscreen.tap(point[0], point[1]);
    await settle(page);

    const afterMerge = await state(page);
    assert.equal(afterMerge.score, before.score + value * size * 5);
    const [mc, mr] = mergedTile(before.board, column, row);
    assert.equal(afterMerge.board[mc][mr], value + 1);
    const png = await shot(page, 'merged');
    const where = await tilePoint(page, mc, mr);
    const seen = await inScreenshot(page, png, colourAt, { x: where[0], y: where[1] });
    const nearest = PALETTE.map((c) => chromaDistance(c, seen)).reduce((best, d, i, all) => (d < all[best] ? i : best), 0);
    assert.equal(nearest + 1, value + 1, `the merged block's pixels ${seen.map(Math.round)} have the colour of a ${value + 1}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a hidden page saves, and a reload brings back the same board from IndexedDB', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    const before = await state(page);
    await hideAndShow(page, true);
    await page.evaluate(() => Module.wobblyDataSaved());
    await hideAndShow(page, false);
    await page.reload();
    await page.waitForFunction(() => window.wobblyFirstFrameAt !== undefined);
    await settle(page);
    assert.deepEqual((await state(page)).board, before.board);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the end of a merge turn saves on its own: a tab killed without any event comes back merged', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    await tapStart(page);
    const before = await state(page);
    const [column, row] = mergeableTile(before.board);
    const point = await tilePoint(page, column, row);
    await page.touchscreen.tap(point[0], point[1]);
    await settle(page);
    const merged = await state(page);
    assert.ok(merged.score > before.score);
    await page.evaluate(() => Module.wobblyDataSaved());
    // The renderer dies as a phone's browser ends a hidden tab: no pagehide, no unload.
    const cdp = await phone.context.newCDPSession(page);
    const crashed = page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    const again = await openGame(phone.context, onDate(server.url));
    await settle(again);
    const back = await state(again);
    assert.deepEqual(back.board, merged.board);
    assert.equal(back.score, merged.score);
    assert.deepEqual(page.problems, []);
    assert.deepEqual(again.problems, []);
    await again.close();
  });

  test('a second visit with no network plays from the service worker\'s cache', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // Installed means every file of the build is in the cache.
      while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
    });
    await page.close();
    await server.close();
    const offline = await openGame(phone.context, onDate(server.url));
    await settle(offline);
    const playing = await state(offline);
    assert.equal(playing.state, 'Gameplay');
    await shot(offline, 'offline');
    assert.deepEqual(offline.problems, []);
    await offline.close();
    server = await startServer(SITE, Number(new URL(server.url).port));
  });

  test('a second tab waits with a notice while the first holds the saved game, and plays once it closes', async () => {
    const first = await openGame(phone.context, onDate(server.url));
    await settle(first);
    const second = watchConsole(await phone.context.newPage());
    await second.goto(onDate(server.url));
    await second.waitForFunction(() => /another tab/.test(document.getElementById('message').textContent), null,
      { timeout: 30000 });
    assert.equal(await second.evaluate(() => window.wobblyFirstFrameAt), undefined, 'the second tab has not started');
    await shot(second, 'second-tab');
    await first.close();
    await second.waitForFunction(() => window.wobblyFirstFrameAt !== undefined, null, { timeout: 60000 });
    await settle(second);
    assert.equal(await second.evaluate(() => document.getElementById('message').textContent), '');
    assert.deepEqual(first.problems, []);
    assert.deepEqual(second.problems, []);
    await second.close();
  });

  for (const date of dailyDates) {
    test(`the daily board of ${date}: its share line goes to the clipboard, and its result screen shows the round's score`, async () => {
      // The clipboard stands in for the phone's: headless Chromium has none to read back.
      const page = await openGame(phone.context, onDate(server.url, date), { prepare: (p) => p.addInitScript(() => {
        window.wobblyCopied = [];
        Object.defineProperty(navigator, 'clipboard', {
          configurable: true,
          value: { writeText: (text) => { window.wobblyCopied.push(text); return Promise.resolve(); } },
        });
      }) });
      await settle(page);
      const daily = await buttonPoint(page, 'daily');
      assert.ok(daily, 'the daily button is on the start screen');
      await page.touchscreen.tap(daily[0], daily[1]);
      await settle(page);
      assert.equal((await state(page)).daily?.date, date, 'the daily board plays the day the address names');
      // Merging from the corner nearest the player ends a daily board within a few dozen taps,
      // a few hundred at most. A tap that merges nothing goes to the next group instead.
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
      assert.match(played.state, /^GameOver(Win|Lose)$/, 'the daily round ended');
      await page.waitForTimeout(1000);
      await settle(page);
      const over = await state(page);
      await shot(page, `daily-result-${date}`);
      assert.ok(over.share, 'a share line for the daily round');
      // The share line, then the link that replays the round: the page's address and its code.
      assert.deepEqual(await page.evaluate(() => window.wobblyCopied),
        [over.share + '\n' + onDate(server.url, date) + '#replay=' + over.replay]);
      assert.ok(over.result.score > 0, 'the result screen shows the round\'s score, not the reset record\'s');
      const shared = /^Wobbly Ten daily (\d{4}-\d{2}-\d{2}): ([\d,]+) points, highest block (\d+)$/.exec(over.share);
      assert.ok(shared, over.share);
      assert.equal(shared[1], date);
      assert.equal(shared[2], groupedNumber(over.result.score), 'the share line\'s points are the result screen\'s score');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('an address whose date is not a day is refused with a message, and nothing starts', async () => {
    for (const bad of ['2026-02-30', '2026-3-14', 'tomorrow', '2026-03-14T00:00', '']) {
      // The program says why it stops, and that is all it says.
      const page = watchConsole(await phone.context.newPage(), [/^wobbly: .*not a day/]);
      await page.goto(onDate(server.url, bad));
      await page.waitForFunction(() => /not a day/.test(document.getElementById('message').textContent), null,
        { timeout: 60000 });
      const message = await page.evaluate(() => document.getElementById('message').textContent);
      assert.match(message, /Open the page without a date to play today's board/);
      assert.equal(await page.evaluate(() => window.wobblyFirstFrameAt), undefined, `no game started for "${bad}"`);
      assert.deepEqual(page.problems, []);
      assert.equal(page.expected.length, 1, `one line says why: ${page.expected}`);
      if (bad === 'tomorrow') await shot(page, 'bad-date');
      await page.close();
    }
    // The same day twice is refused as well: one address, one board.
    const twice = await phone.context.newPage();
    await twice.goto(onDate(server.url) + '&date=' + TEST_DATE);
    await twice.waitForFunction(() => /not a day/.test(document.getElementById('message').textContent), null,
      { timeout: 60000 });
    await twice.close();
  });
});
