// The web page in headless Chromium emulating a phone: it starts cleanly, takes touches, keeps
// the board in IndexedDB and plays offline from its service worker.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { launchPhone, PHONE } from './browser.mjs';
import { startServer } from './serve.mjs';
import {
  buttonPoint, chromaDistance, colourAt, groupedNumber, groupOf, hideAndShow, inScreenshot, mergeableTile, mergedTile,
  mergeOnce, onDate, openGame, playToTheEnd, settle, shot, state, tapStart, TEST_DATE, tilePoint, watchConsole,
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
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none',
      'the loading screen still lies over the board once it is drawn');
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

  // Making a WebGL context is slow, and resizing it costs as much again: it is made once, at
  // the canvas's final size. The page makes it while the program downloads, so it must ask for
  // what the program would have asked for.
  test('the WebGL context is made once, at the final size, as the program wants it, and the canvas is never resized', async () => {
    const page = await openGame(phone.context, onDate(server.url), {
      prepare: (p) => p.addInitScript(() => {
        const seen = { contexts: [], resizes: 0 };
        window.wobblyCanvas = seen;
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          const context = get.call(this, kind, ...rest);
          seen.contexts.push({ kind, width: this.width, height: this.height, context });
          return context;
        };
        for (const side of ['width', 'height']) {
          const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
          Object.defineProperty(HTMLCanvasElement.prototype, side, {
            get() { return property.get.call(this); },
            set(value) {
              if (seen.contexts.length) seen.resizes += 1;
              property.set.call(this, value);
            },
          });
        }
      }),
    });
    await settle(page);
    const seen = await page.evaluate(() => {
      const { contexts, resizes } = window.wobblyCanvas;
      const wanted = ['alpha', 'antialias', 'depth', 'stencil', 'premultipliedAlpha', 'preserveDrawingBuffer'];
      const attributes = contexts[0] && contexts[0].context && contexts[0].context.getContextAttributes();
      return { resizes, attributes: attributes && Object.fromEntries(wanted.map((name) => [name, attributes[name]])),
        contexts: contexts.map((c) => ({ kind: c.kind, width: c.width, height: c.height, same: c.context === contexts[0].context })) };
    });
    const final = { width: PHONE.width * PHONE.deviceScaleFactor, height: PHONE.height * PHONE.deviceScaleFactor };
    assert.ok(seen.contexts.length >= 1);
    assert.deepEqual(seen.contexts, [{ kind: 'webgl2', ...final, same: true }]);
    assert.equal(seen.resizes, 0, 'the canvas keeps the size its context was made at');
    // Opaque (the page behind never shows through), no multisampling (three device pixels per
    // CSS pixel need none, and a phone keeps the fill rate), a depth buffer for the blocks.
    assert.deepEqual(seen.attributes, { alpha: false, antialias: false, depth: true, stencil: false,
      premultipliedAlpha: true, preserveDrawingBuffer: false });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // Stands in front of the browser's audio: when each AudioContext is made, and each buffer
  // source started, with its length and its context's state.
  function watchAudio() {
    const seen = { contexts: [], starts: [], touches: 0 };
    window.wobblyAudio = seen;
    document.addEventListener('touchstart', () => { seen.touches += 1; }, true);
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...options) {
        super(...options);
        seen.contexts.push({ context: this, touchesBefore: seen.touches });
      }
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...when) {
      seen.starts.push({ seconds: this.buffer ? this.buffer.duration : 0 });
      return start.apply(this, when);
    };
  }

  // A test's tap lifts before the next frame; a phone's finger rests a moment, in which the
  // button under it clicks, before the touch's end opens the sound.
  // A finger resting past the sound's half-second catch-up still hears its click.
  const heldFor = (ms) => async (page, [x, y]) => {
    const cdp = await phone.context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.waitForTimeout(ms);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
  const FINGERS = [
    { name: 'a quick tap', press: (page, [x, y]) => page.touchscreen.tap(x, y) },
    { name: 'a finger held 250 ms', press: heldFor(250) },
    { name: 'a finger held 1.5 s', press: heldFor(1500) },
  ];

  for (const finger of FINGERS) test(`sound: its files come after the first frame, its context at the first touch, and that touch (${finger.name}) clicks`, async () => {
    const asked = [];
    const page = await openGame(phone.context, onDate(server.url), {
      prepare: async (p) => {
        await p.addInitScript(watchAudio);
        p.on('request', (request) => asked.push(new URL(request.url()).pathname));
      },
    });
    await page.waitForFunction(() => Module._wobbly_sounds_ready() === 1, null, { timeout: 30000 });
    const times = await page.evaluate(() => [window.wobblyFirstFrameAt, window.wobblySoundsAt]);
    assert.ok(times[1] >= times[0], `the sounds arrived at ${times[1]} ms, after the first frame at ${times[0]} ms`);
    const sounds = asked.filter((path) => path.includes('/sounds/')).map((path) => path.split('/').pop()).sort();
    // The effects share their Vorbis headers and come in one pack; the music is encoded apart.
    assert.deepEqual(sounds, ['Music.ogg', 'effects.pack'], 'only the clips the game plays, and its music, compressed');
    await settle(page);
    assert.equal(await page.evaluate(() => window.wobblyAudio.contexts.length), 0, 'no audio context before a touch');

    await finger.press(page, await buttonPoint(page, 'start'));
    await settle(page);
    // The music and the click start with the context, in either order.
    await page.waitForFunction(() => window.wobblyAudio.starts.length > 1, null, { timeout: 10000 });
    const heard = await page.evaluate(async () => {
      const { contexts, starts } = window.wobblyAudio;
      for (let i = 0; i < 50 && contexts[0].context.state !== 'running'; ++i) await new Promise((done) => setTimeout(done, 20));
      return { contexts: contexts.length, touchesBefore: contexts[0].touchesBefore, state: contexts[0].context.state,
        seconds: Math.min(...starts.map((s) => s.seconds)), longest: Math.max(...starts.map((s) => s.seconds)) };
    });
    assert.ok(Math.abs(heard.longest - 8) < 0.05, `the music, 8 s long, starts with the first touch (longest ${heard.longest} s)`);
    assert.equal(heard.contexts, 1);
    assert.equal(heard.touchesBefore, 1, 'the context is made by the first touch');
    assert.equal(heard.state, 'running');
    // The button's click is the shortest clip, 0.08 s.
    assert.ok(Math.abs(heard.seconds - 0.08) < 0.01, `the shortest sound lasts ${heard.seconds} s, as the click does`);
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
    // The sounds too, which come after the first frame.
    await offline.waitForFunction(() => Module._wobbly_sounds_ready() === 1, null, { timeout: 30000 });
    await settle(offline);
    const playing = await state(offline);
    assert.equal(playing.state, 'Gameplay');
    await shot(offline, 'offline');
    assert.deepEqual(offline.problems, []);
    await offline.close();
    server = await startServer(SITE, Number(new URL(server.url).port));
  });

  test('a round by keyboard alone: Tab and Enter start, arrows and Enter merge, Escape closes the settings', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    const key = async (name) => {
      await page.keyboard.press(name);
      await settle(page);
      return state(page);
    };
    assert.equal((await state(page)).cursor, null, 'no cursor before a key');
    let now = await state(page);
    for (let i = 0; i < 6 && now.focus !== 'TapToStart'; ++i) now = await key('Tab');
    assert.equal(now.focus, 'TapToStart');
    await shot(page, 'keyboard-focus-start');
    now = await key('Enter');
    assert.deepEqual(now.screens, ['Gameplay']);

    now = await key('ArrowLeft');
    assert.ok(now.cursor, 'an arrow shows the cursor');
    const before = now;
    const target = mergeableTile(before.board);
    for (const [axis, plus, minus] of [[0, 'ArrowRight', 'ArrowLeft'], [1, 'ArrowUp', 'ArrowDown']])
      while (now.cursor[axis] !== target[axis]) now = await key(now.cursor[axis] < target[axis] ? plus : minus);
    assert.deepEqual(now.cursor, target);
    await shot(page, 'keyboard-cursor');
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await settle(page);
    await shot(page, 'keyboard-cursor-landscape');
    await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
    now = await key('Enter');
    const [column, row] = target;
    const value = before.board[column][row];
    assert.equal(now.score, before.score + value * groupOf(before.board, column, row).length * 5);
    const [mc, mr] = mergedTile(before.board, column, row);
    assert.equal(now.board[mc][mr], value + 1);

    for (let i = 0; i < 6 && now.focus !== 'SettingsButton'; ++i) now = await key('Tab');
    assert.equal(now.focus, 'SettingsButton');
    assert.equal(now.cursor, null, 'the cursor gives way to the focused button');
    now = await key('Enter');
    assert.deepEqual(now.screens, ['Gameplay', 'Settings']);
    now = await key('Escape');
    assert.deepEqual(now.screens, ['Gameplay']);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the system\'s prefers-reduced-motion turns reduced motion on until the player sets it', async () => {
    const reduce = (page) => page.emulateMedia({ reducedMotion: 'reduce' });
    const calm = await openGame(phone.context, onDate(server.url), { prepare: reduce });
    await settle(calm);
    assert.equal((await state(calm)).settings.motion, true);
    await calm.close();
    const usual = await openGame(phone.context, onDate(server.url));
    await settle(usual);
    assert.equal((await state(usual)).settings.motion, false, 'without the wish, full motion');
    assert.deepEqual(calm.problems, []);
    assert.deepEqual(usual.problems, []);
    await usual.close();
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
    test(`the daily board of ${date}: its share line goes to the clipboard and the share sheet, and its result screen shows the round's score`, async () => {
      // The clipboard and the share sheet stand in for the phone's: headless Chromium has
      // neither to read back.
      const page = await openGame(phone.context, onDate(server.url, date), { prepare: (p) => p.addInitScript(() => {
        window.wobblyCopied = [];
        window.wobblyShared = [];
        Object.defineProperty(navigator, 'clipboard', {
          configurable: true,
          value: { writeText: (text) => { window.wobblyCopied.push(text); return Promise.resolve(); } },
        });
        Object.defineProperty(navigator, 'share', {
          configurable: true,
          value: (data) => { window.wobblyShared.push(data); return Promise.resolve(); },
        });
      }) });
      await settle(page);
      const daily = await buttonPoint(page, 'daily');
      assert.ok(daily, 'the daily button is on the start screen');
      await page.touchscreen.tap(daily[0], daily[1]);
      await settle(page);
      const today = await buttonPoint(page, 'today');
      assert.ok(today, 'the daily screen offers today\'s board first');
      await page.touchscreen.tap(today[0], today[1]);
      await settle(page);
      assert.equal((await state(page)).daily?.date, date, 'the daily board plays the day the address names');
      const over = await playToTheEnd(page);
      await shot(page, `daily-result-${date}`);
      assert.ok(over.share, 'a share line for the daily round');
      // The share line, then the link that replays the round: the page's address and its code.
      assert.deepEqual(await page.evaluate(() => window.wobblyCopied),
        [over.share + '\n' + onDate(server.url, date) + '#replay=' + over.replay]);
      assert.ok(over.result.score > 0, 'the result screen shows the round\'s score, not the reset record\'s');
      const shared = /^Wobbly Ten daily (\d{4}-\d{2}-\d{2}): ([\d,]+) points, highest block (\d+), streak (\d+)$/.exec(over.share);
      assert.ok(shared, over.share);
      assert.equal(shared[1], date);
      assert.equal(shared[2], groupedNumber(over.result.score), 'the share line\'s points are the result screen\'s score');
      assert.equal(over.result.share, 'Copied', 'the result screen says the line was copied');
      assert.equal(over.result.copy, 'Copied to your clipboard');
      const share = await buttonPoint(page, 'share');
      assert.ok(share, 'a share button on the daily result');
      await page.touchscreen.tap(share[0], share[1]);
      await settle(page);
      const sent = await page.evaluate(() => window.wobblyShared);
      assert.equal(sent.length, 1, 'one press, one share sheet');
      assert.equal(sent[0].text, over.share);
      assert.equal(sent[0].url, onDate(server.url, date), 'the link opens the same day\'s board');
      assert.equal((await state(page)).result.share, 'Shared');
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a link\'s day opens its board: a past day as practice, today as the scored try', async () => {
    // Each on a fresh profile: a daily round left half-way comes back before any link's.
    for (const [linked, tryKind] of [['2026-03-10', 'practice'], [TEST_DATE, 'scored']]) {
      const own = await launchPhone();
      try {
        const page = await openGame(own.context, onDate(server.url) + '?date=' + linked);
        await settle(page);
        const opened = await state(page);
        assert.equal(opened.daily?.date, linked, `the board of ${linked} is open`);
        assert.equal(opened.daily?.try, tryKind, linked);
        assert.equal(opened.state, 'Gameplay');
        if (tryKind === 'practice') await shot(page, 'linked-past-day');
        assert.deepEqual(page.problems, []);
      } finally {
        await own.close();
      }
    }
  });

  test('an address whose date is not a day is refused with a message, and nothing starts', async () => {
    for (const bad of ['2026-02-30', '2026-3-14', 'tomorrow', '2026-03-14T00:00', '']) {
      // The program says why it stops, and that is all it says.
      const page = watchConsole(await phone.context.newPage(), [/^wobbly: .*not a day/]);
      await page.goto(onDate(server.url) + '?date=' + encodeURIComponent(bad));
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
    await twice.goto(onDate(server.url) + '?date=' + TEST_DATE + '&date=' + TEST_DATE);
    await twice.waitForFunction(() => /not a day/.test(document.getElementById('message').textContent), null,
      { timeout: 60000 });
    await twice.close();
  });
});

// A first visit, on a fresh profile, is taught: the guided round's first board waits for its
// one tap, which a touch on the pointed block gives.
test('a first visit starts with the guided round, and a touch on the pointed block moves it on', { timeout: 240000 }, async () => {
  const server = await startServer(SITE);
  const phone = await launchPhone({ firstRound: true });
  try {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    const first = await state(page);
    assert.ok(first.guided, 'the guided round is on');
    assert.equal(first.guided.step, 0);
    assert.ok(first.guided.target, 'the first board points at a block');
    await shot(page, 'first-visit-lesson');
    const [column, row] = first.guided.target;
    const point = await tilePoint(page, column, row);
    await page.touchscreen.tap(point[0], point[1]);
    await settle(page);
    const next = await state(page);
    assert.ok(next.score > first.score || next.guided?.step === 1, `the pointed tap merged (${JSON.stringify(next.guided)})`);
    await shot(page, 'first-visit-lesson-after-tap');
    assert.deepEqual(page.problems, []);
  } finally {
    await phone.close();
    await server.close();
  }
});

// A browser that will not copy outside a gesture (the round ends a moment after the last
// touch) turns the line down, both ways the page tries, and says so only later: the result must
// not go on saying "Copied", and a press on SHARE, a gesture, copies it; nor does a share sheet
// closed unshared leave it saying "Shared". On the way a reload in
// the middle of the daily round comes back to it, not to the main game.
test('a daily round comes back after a reload, and a share line the browser refused to copy or share is not said to be copied or shared', { timeout: 240000 }, async () => {
  const server = await startServer(SITE);
  const phone = await launchPhone();
  try {
    const page = await openGame(phone.context, onDate(server.url), { prepare: (p) => p.addInitScript(() => {
      window.wobblyCopied = [];
      window.wobblyAllowCopy = false;
      Object.defineProperty(navigator, 'share', { configurable: true, value: undefined });
      Object.defineProperty(navigator, 'clipboard', {
        configurable: true,
        value: {
          writeText: (text) => {
            if (!window.wobblyAllowCopy) return Promise.reject(new DOMException('not allowed', 'NotAllowedError'));
            window.wobblyCopied.push(text);
            return Promise.resolve();
          },
        },
      });
      document.execCommand = () => false;
    }) });
    await settle(page);
    for (const which of ['daily', 'today']) {
      const point = await buttonPoint(page, which);
      assert.ok(point, `the ${which} button is on the screen`);
      await page.touchscreen.tap(point[0], point[1]);
      await settle(page);
    }
    const merged = await mergeOnce(page);
    assert.equal(merged.hud.daily, 'DAILY ' + TEST_DATE);

    await page.reload();
    await page.waitForFunction(() => window.wobblyFirstFrameAt !== undefined, null, { timeout: 60000 });
    await settle(page);
    const back = await state(page);
    assert.equal(back.daily?.date, TEST_DATE, 'the reload came back to the daily round');
    assert.equal(back.daily?.try, 'scored');
    assert.deepEqual(back.screens, ['Gameplay']);
    assert.deepEqual(back.board, merged.board);
    assert.equal(back.score, merged.score);
    assert.equal(back.hud.daily, 'DAILY ' + TEST_DATE);

    const over = await playToTheEnd(page);
    assert.ok(over.share, 'a share line for the daily round');
    assert.equal(over.result.share, 'SHARE', 'the button offers the copy again');
    assert.equal(over.result.copy, 'Not copied: press SHARE to try again');
    assert.deepEqual(await page.evaluate(() => window.wobblyCopied), []);
    await shot(page, 'daily-result-not-copied');

    await page.evaluate(() => { window.wobblyAllowCopy = true; });
    const share = await buttonPoint(page, 'share');
    await page.touchscreen.tap(share[0], share[1]);
    await settle(page);
    const copied = await state(page);
    assert.equal(copied.result.share, 'Copied');
    assert.equal(copied.result.copy, 'Copied to your clipboard');
    assert.deepEqual(await page.evaluate(() => window.wobblyCopied), [over.share + '\n' + onDate(server.url) + '#replay=' + over.replay]);
    await shot(page, 'daily-result-copied-on-press');

    // A share sheet the player closes without sharing leaves the button offering it again.
    await page.evaluate(() => {
      window.wobblyShareTries = 0;
      Object.defineProperty(navigator, 'share', { configurable: true, value: () => {
        window.wobblyShareTries += 1;
        return Promise.reject(new DOMException('closed', 'AbortError'));
      } });
    });
    await page.touchscreen.tap(share[0], share[1]);
    await settle(page);
    assert.equal(await page.evaluate(() => window.wobblyShareTries), 1);
    const closed = await state(page);
    assert.equal(closed.result.share, 'SHARE', 'a sheet closed unshared is not said to have shared');
    assert.deepEqual(page.problems, []);
  } finally {
    await phone.close();
    await server.close();
  }
});
