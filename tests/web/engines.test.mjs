// The page in Firefox ESR and in WebKitGTK, as in Chromium: it starts cleanly, its first tap
// sounds, a tap merges, a reload keeps the board and a second visit plays offline. One page load
// per engine carries the checks in turn, since each browser is slow to start on the software
// renderer.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';

import { ENGINES, startDisplay } from './engines.mjs';
import { startServer } from './serve.mjs';
import { chromaDistance, colourAt, groupOf, mergeableTile, mergedTile, onDate, SHOTS } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const PALETTE = JSON.parse(readFileSync(resolve('assets/_Configuration/Gameplay.json'), 'utf8'))
  .blockColors.map((c) => [c.r * 255, c.g * 255, c.b * 255]);

// What the game tells the page's tests, asked the same way in every engine.
const readState = () => JSON.parse(UTF8ToString(Module._wobbly_state_json()));
const readFrame = () => JSON.parse(UTF8ToString(Module._wobbly_state_json())).frame;
const started = () => window.wobblyFirstFrameAt !== undefined;
const tilePoint = ([c, r]) => JSON.parse(UTF8ToString(Module._wobbly_tile_point(c, r)));
const startButton = () => JSON.parse(Module.ccall('wobbly_button_point', 'string', ['string'], ['start']));
const saved = () => Module.wobblyDataSaved();
const controlled = () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller);

async function until(browser, fn, arg, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await browser.evaluate(fn, arg).catch(() => false)) return;
    if (Date.now() > end) throw new Error(`${browser.name}: ${what} did not come within ${timeout / 1000} s`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function open(browser, url) {
  await browser.goto(url);
  await until(browser, started, null, 'the first frame');
}

// A few frames first, so that a tap given just before has been read.
async function settle(browser) {
  const from = await browser.evaluate(readFrame);
  await until(browser, (n) => JSON.parse(UTF8ToString(Module._wobbly_state_json())).frame >= n && Module._wobbly_busy() === 0,
    from + 3, 'a still board');
}

async function shot(browser, name) {
  await mkdir(SHOTS, { recursive: true });
  const png = await browser.screenshot();
  await writeFile(join(SHOTS, name + '.png'), png);
  return png;
}

// The mean colour around a point given in CSS pixels, read from a screenshot decoded in the page
// with nothing newer than an image and a 2D canvas.
async function colourInShot(browser, png, point) {
  const [base64, x, y] = [png.toString('base64'), point[0], point[1]];
  const image = await browser.evaluate(([data, px, py]) => new Promise((done) => {
    const img = new Image();
    img.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const context = canvas.getContext('2d');
      context.drawImage(img, 0, 0);
      const scale = img.width / innerWidth;
      const [cx, cy] = [Math.round(px * scale), Math.round(py * scale)];
      done({ scale, data: Array.from(context.getImageData(cx - 3, cy - 3, 7, 7).data) });
    };
    img.src = 'data:image/png;base64,' + data;
  }), [base64, x, y]);
  return colourAt({ width: 7, data: image.data, scale: 1 }, { x: 3, y: 3 });
}

// Stands in front of the browser's audio, before the page's scripts: the contexts made and the
// length of each buffer source started.
const AUDIO_WATCH = `(function () {
  var seen = { contexts: [], starts: [] };
  window.wobblyAudioSeen = seen;
  var Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  function Watched(options) {
    var context = new Original(options);
    seen.contexts.push(context);
    return context;
  }
  Watched.prototype = Original.prototype;
  window.AudioContext = Watched;
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    seen.starts.push(this.buffer ? this.buffer.duration : 0);
    return start.apply(this, arguments);
  };
})();`;
const audioSeen = () => {
  const seen = window.wobblyAudioSeen;
  return { contexts: seen.contexts.length, state: seen.contexts[0]?.state ?? null, starts: seen.starts };
};

for (const engine of ENGINES) {
  describe(`the page in ${engine.name}`, { timeout: 240000 }, () => {
    let display, server, browser, url;
    before(async () => {
      display = await startDisplay();
      // The guided first round left out, as in the Chromium tests.
      server = await startServer(SITE, 0, { inject: `window.wobblyFirstRound = 'off';${engine.inject ?? ''}${AUDIO_WATCH}` });
      url = onDate(server.url);
      browser = await engine.launch(display.display);
      await open(browser, url);
    });
    after(async () => {
      await browser?.close();
      await server?.close();
      await display?.close();
    });

    test('starts with no console error or warning and opens the HUD on a tap of TAP TO START', async () => {
      await settle(browser);
      assert.deepEqual((await browser.evaluate(readState)).screens, ['Tutorial']);
      // The sounds come after the first frame; the tap waits for them, so that it is heard.
      await until(browser, () => Module._wobbly_sounds_ready() === 1, null, 'the sounds');
      assert.equal((await browser.evaluate(audioSeen)).contexts, 0, 'no audio context before the first tap');
      const [x, y] = await browser.evaluate(startButton);
      await browser.tap(x, y);
      await settle(browser);
      const playing = await browser.evaluate(readState);
      assert.deepEqual(playing.screens, ['Gameplay']);
      assert.equal(playing.hud.level, '1');
      await shot(browser, `${engine.name.toLowerCase()}-hud`);
      assert.deepEqual(await browser.problems(), []);
    });

    test('the first tap made one audio context and started the music and the button\'s click', async () => {
      // The music is 8 s long and the click 0.08 s; they start in either order.
      await until(browser, () => window.wobblyAudioSeen.starts.length > 1, null, 'the first sounds', 10000);
      const heard = await browser.evaluate(audioSeen);
      assert.equal(heard.contexts, 1);
      assert.ok(heard.starts.some((s) => Math.abs(s - 8) < 0.05), `the music starts (sources of ${heard.starts} s)`);
      assert.ok(heard.starts.some((s) => Math.abs(s - 0.08) < 0.01), `the click sounds (sources of ${heard.starts} s)`);
      if (engine.soundOutput) {
        await until(browser, () => window.wobblyAudioSeen.contexts[0].state === 'running', null, 'a running context', 5000);
      }
    });

    test('a tap on a block merges its group, and the merged block shows its new value\'s colour', async () => {
      const before = await browser.evaluate(readState);
      const tile = mergeableTile(before.board);
      assert.ok(tile, 'the board has a group to merge');
      const value = before.board[tile[0]][tile[1]];
      const size = groupOf(before.board, tile[0], tile[1]).length;
      const [x, y] = await browser.evaluate(tilePoint, tile);
      await browser.tap(x, y);
      await settle(browser);
      const merged = await browser.evaluate(readState);
      assert.equal(merged.score, before.score + value * size * 5);
      const landed = mergedTile(before.board, tile[0], tile[1]);
      assert.equal(merged.board[landed[0]][landed[1]], value + 1);
      const png = await shot(browser, `${engine.name.toLowerCase()}-merged`);
      const seen = await colourInShot(browser, png, await browser.evaluate(tilePoint, landed));
      const nearest = PALETTE.map((c) => chromaDistance(c, seen)).reduce((best, d, i, all) => (d < all[best] ? i : best), 0);
      assert.equal(nearest + 1, value + 1, `the merged block's pixels ${seen.map(Math.round)} have the colour of a ${value + 1}`);
      assert.deepEqual(await browser.problems(), []);
    });

    test('a reload brings back the same board and score from IndexedDB', async () => {
      const before = await browser.evaluate(readState);
      assert.ok(await browser.evaluate(saved), 'the merge turn was saved');
      await open(browser, url);
      await settle(browser);
      const back = await browser.evaluate(readState);
      assert.deepEqual(back.board, before.board);
      assert.equal(back.score, before.score);
      assert.deepEqual(await browser.problems(), []);
    });

    test('a second visit with no network plays from the service worker\'s cache', async () => {
      await until(browser, controlled, null, 'the service worker');
      await server.close();
      await open(browser, url);
      await settle(browser);
      assert.equal((await browser.evaluate(readState)).state, 'Gameplay');
      await shot(browser, `${engine.name.toLowerCase()}-offline`);
      assert.deepEqual(await browser.problems(), []);
    });
  });
}
