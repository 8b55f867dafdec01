// Progress moved from one phone's browser to another's: the transfer code one shows, opened as
// a #progress= link in a fresh browser, asks first and then brings the record and the
// statistics; a code pasted into the page's question that is not one says why and replaces
// nothing. The transfer screen is kept as a screenshot, and its QR code read back from it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

import { buttonPoint, mergeableTile, onDate, openGame, settle, shot, SHOTS, state, tapStart } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';

// What a QR reader takes off a screenshot: null where Debian's zbar-tools is not installed.
function readQr(png) {
  try {
    execFileSync('sh', ['-c', 'command -v zbarimg'], { stdio: 'ignore' });
  } catch (e) {
    return null;
  }
  try {
    return execFileSync('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', png], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().replace(/\n$/, '');
  } catch (e) {
    return '';
  }
}

async function press(page, which) {
  const point = await buttonPoint(page, which);
  assert.ok(point, which + ' is on the screen');
  await page.touchscreen.tap(point[0], point[1]);
  await settle(page);
}

// Merges through the page's accessibility path until the round ends: a finished round is what
// the statistics count.
async function playToTheEnd(page) {
  let now = await state(page);
  for (let taps = 0; taps < 400 && !now.result; ++taps) {
    const tile = mergeableTile(now.board);
    if (!tile) break;
    await page.evaluate(([c, r]) => Module._wobbly_tap_tile(c, r), tile);
    await settle(page);
    now = await state(page);
  }
  await page.waitForTimeout(1500);
  await settle(page);
  return state(page);
}

describe('moving progress to another phone', { timeout: 900000 }, () => {
  let server;
  before(async () => { server = await startServer(SITE); });
  after(async () => { await server?.close(); });

  test('a transfer link brings the statistics and the record to a fresh browser', async () => {
    const oldPhone = await launchPhone();
    let shown;
    try {
      const page = await openGame(oldPhone.context, onDate(server.url));
      await settle(page);
      await tapStart(page);
      const ended = await playToTheEnd(page);
      assert.ok(ended.result, 'the round ended');
      await press(page, 'next');
      await press(page, 'settings');
      await press(page, 'toggle transfer');
      shown = await state(page);
      await shot(page, 'transfer-screen');
      assert.equal(shown.transfer.notice.title, 'TRANSFER PROGRESS');
      assert.match(shown.transfer.notice.code, /^[A-Za-z0-9_-]+$/);
      const read = readQr(join(SHOTS, 'transfer-screen.png'));
      if (read === null) console.log('# zbarimg (zbar-tools, scripts/install-deps) is not installed: the QR code is not read');
      else assert.equal(read, shown.transfer.notice.code, 'the QR code on the page reads as the code');
      assert.equal(shown.stats.played, 1);
      assert.deepEqual(page.problems, []);
    } finally {
      await oldPhone.close();
    }

    const newPhone = await launchPhone();
    try {
      // The log line that says where this browser's own progress was kept.
      const page = await openGame(newPhone.context, onDate(server.url) + '#progress=' + shown.transfer.notice.code,
        { expected: [/^Progress replaced by a transfer code; this device's was kept as \/data\/wobbly-ten\/kelopp\.replaced-1\.$/] });
      await page.waitForFunction(() => JSON.parse(UTF8ToString(Module._wobbly_state_json())).transfer?.question != null,
        null, { timeout: 60000 });
      const asked = await state(page);
      assert.equal(asked.transfer.question, 'REPLACE PROGRESS?', 'it asks before it replaces anything');
      assert.equal(asked.stats.played, 0);
      await press(page, 'confirm');
      const arrived = await state(page);
      assert.equal(arrived.transfer.notice.text, 'Your progress is on this device now.');
      assert.deepEqual(arrived.stats, shown.stats);
      assert.equal(arrived.bestScore, shown.bestScore);
      assert.deepEqual(arrived.best, shown.best);
      assert.deepEqual(page.problems, []);
      assert.equal(page.expected.length, 1);
    } finally {
      await newPhone.close();
    }
  });

  test('a pasted text that is no code says why and replaces nothing', async () => {
    const phone = await launchPhone();
    try {
      const page = await openGame(phone.context, onDate(server.url));
      await settle(page);
      await tapStart(page);
      const before = await state(page);
      page.on('dialog', (dialog) => dialog.accept('https://example.org/not-a-code'));
      await press(page, 'settings');
      await press(page, 'toggle entercode');
      const refused = await state(page);
      assert.equal(refused.transfer.question, null);
      assert.match(refused.transfer.notice.text.replace(/\n/g, ' '), /has a character no code has/);
      assert.deepEqual(refused.board, before.board);
      assert.deepEqual(page.problems, []);
    } finally {
      await phone.close();
    }
  });
});
