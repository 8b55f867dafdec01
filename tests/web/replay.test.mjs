// A round played by touch on the page, its replay link opened in a fresh browser: the round
// plays back to the same board and score, with the replay bar kept as a screenshot; a damaged
// link says why on the page and the game starts as before.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';
import { mergeableTiles, onDate, openGame, settle, shot, state, tapStart, tilePoint } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';

describe('replay links', { timeout: 600000 }, () => {
  let server;
  before(async () => { server = await startServer(SITE); });
  after(async () => { await server?.close(); });

  test('a round played by touch replays from its link in a fresh browser to the same score', async () => {
    const player = await launchPhone();
    let played;
    try {
      const page = await openGame(player.context, onDate(server.url));
      await settle(page);
      await tapStart(page);
      played = await state(page);
      for (let taps = 0; taps < 12 && played.state === 'Gameplay'; ++taps) {
        const tile = mergeableTiles(played.board)[0];
        if (!tile) break;
        const point = await tilePoint(page, tile[0], tile[1]);
        await page.touchscreen.tap(point[0], point[1]);
        await settle(page);
        played = await state(page);
      }
      assert.ok(played.score > 0, 'the taps merged');
      assert.deepEqual(page.problems, []);
    } finally {
      await player.close();
    }

    const watcher = await launchPhone();
    try {
      const page = await openGame(watcher.context, onDate(server.url) + '#replay=' + played.replay);
      await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._wobbly_state_json())).watching !== null,
        null, { timeout: 60000 });
      await page.waitForTimeout(1500);
      await shot(page, 'replay-viewer');
      await settle(page);
      const watched = await state(page);
      assert.equal(watched.replayMessage, null);
      assert.deepEqual(watched.board, played.board);
      assert.equal(watched.score, played.score);
      assert.equal(watched.result?.score, played.score, 'the result screen shows the recorded score');
      assert.deepEqual(page.problems, []);
    } finally {
      await watcher.close();
    }
  });

  test('a damaged link says why on the page, and the game starts as before', async () => {
    const phone = await launchPhone();
    try {
      const page = await openGame(phone.context, onDate(server.url) + '#replay=twEcut');
      await settle(page);
      const shown = await page.evaluate(() => document.getElementById('message').textContent);
      assert.match(shown, /^This replay code /);
      const now = await state(page);
      assert.equal(now.watching, null);
      assert.deepEqual(now.screens, ['Tutorial']);
      assert.deepEqual(page.problems, []);
    } finally {
      await phone.close();
    }
  });
});
