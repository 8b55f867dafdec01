// The saved game in the browser's IndexedDB: never missing while the page reloads, kept through
// a full storage once space comes back, and the browser asked to keep it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';
import { hideAndShow, mergeOnce, onDate, openGame, settle, shot, state, tapStart } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
// Where Emscripten's IndexedDB file system keeps the saved game: the database is named after
// the mount point, each file a record keyed by its path.
const DATABASE = '/data';
const STORE = 'FILE_DATA';
const SAVED_GAME = '/data/wobbly-ten/kelopp';
const FULL = "Your browser's storage is full: progress is kept only until you close this tab";

async function openMerged(context, url, options) {
  const page = await openGame(context, url, options);
  await settle(page);
  await tapStart(page);
  const merged = await mergeOnce(page);
  assert.equal(await page.evaluate(() => Module.wobblyDataSaved()), true, 'the first turn was saved');
  return { page, merged };
}

// The storage notice's text, or null while it is hidden.
function storageNotice(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('storage');
    return notice.hidden ? null : notice.textContent;
  });
}

// The renderer dies as a phone's browser ends a hidden tab: no pagehide, nothing saved on the
// way out, so only what was already in IndexedDB comes back.
async function crash(context, page) {
  const cdp = await context.newCDPSession(page);
  const crashed = page.waitForEvent('crash');
  cdp.send('Page.crash').catch(() => {});
  await crashed;
}

describe('the saved game in IndexedDB', { timeout: 600000 }, () => {
  let server;
  before(async () => {
    server = await startServer(SITE);
  });
  after(async () => {
    await server?.close();
  });

  test('a page reloaded 50 times never leaves IndexedDB without the saved game, even for a moment', async () => {
    const phone = await launchPhone();
    try {
      const { page, merged } = await openMerged(phone.context, onDate(server.url));
      // A second page of the same origin, not the game's, reads the record as fast as it can.
      const watcher = await phone.context.newPage();
      await watcher.goto(server.url + 'watching-indexeddb');
      await watcher.evaluate(([name, store, key]) => new Promise((started, failed) => {
        // Each time the record was found missing: when, and for how long (ms since the watch began).
        window.watch = { reads: 0, missing: [], gap: false, stop: false };
        const opening = indexedDB.open(name);
        opening.onerror = () => failed(String(opening.error));
        opening.onsuccess = async () => {
          const db = opening.result;
          started();
          while (!window.watch.stop) {
            const found = await new Promise((done) => {
              const read = db.transaction(store).objectStore(store).getKey(key);
              read.onsuccess = () => done(read.result !== undefined);
              read.onerror = () => done(false);
            });
            ++window.watch.reads;
            const now = Math.round(performance.now());
            const last = window.watch.missing.at(-1);
            if (found) window.watch.gap = false;
            else if (window.watch.gap) last.for = now - last.at;
            else {
              window.watch.gap = true;
              window.watch.missing.push({ at: now, for: 0 });
            }
          }
          db.close();
        };
      }), [DATABASE, STORE, SAVED_GAME]);

      for (let reload = 0; reload < 50; ++reload) {
        await page.reload();
        await page.waitForFunction(() => window.wobblyFirstFrameAt !== undefined, null, { timeout: 60000 });
      }
      await settle(page);
      await page.evaluate(() => Module.wobblyDataSaved());
      const watch = await watcher.evaluate(() => {
        window.watch.stop = true;
        return window.watch;
      });
      assert.ok(watch.reads > 50, `the watcher kept reading through the reloads (${watch.reads} reads)`);
      assert.deepEqual(watch.missing, [], 'moments the saved game was missing from IndexedDB');
      assert.deepEqual((await state(page)).board, merged.board);
      // Among them the browser's complaint of two syncs at once, which a read and a save were.
      assert.deepEqual(page.problems, []);
    } finally {
      await phone.close();
    }
  });

  // The retry comes with the next write of the game, or when the page is next hidden or shown.
  const retries = [
    { by: 'the next turn', retry: (page) => mergeOnce(page) },
    { by: 'the page being hidden', retry: (page) => hideAndShow(page, true) },
  ];
  for (const { by, retry } of retries) {
    test(`a full storage: the refused save is shown once, play goes on, and once space is freed ${by} saves the later board and the notice goes`, async () => {
      const phone = await launchPhone();
      try {
        const { page } = await openMerged(phone.context, onDate(server.url),
          { expected: [/^wobbly: the game could not be saved to IndexedDB: QuotaExceededError/] });
        assert.equal(await storageNotice(page), null);

        // The origin gets a little room beyond what it holds, and a filler database takes it.
        const { usage } = await page.evaluate(() => navigator.storage.estimate());
        const cdp = await phone.context.newCDPSession(page);
        const origin = new URL(server.url).origin;
        await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + 4 * 1024 * 1024 });
        const filled = await page.evaluate(async () => {
          const db = await new Promise((done, failed) => {
            const opening = indexedDB.open('filler');
            opening.onupgradeneeded = () => opening.result.createObjectStore('filler');
            opening.onsuccess = () => done(opening.result);
            opening.onerror = () => failed(opening.error);
          });
          const put = (key, size) => new Promise((done) => {
            const bytes = new Uint8Array(size);
            for (let at = 0; at < size; at += 65536) crypto.getRandomValues(bytes.subarray(at, Math.min(size, at + 65536)));
            const transaction = db.transaction('filler', 'readwrite');
            transaction.objectStore('filler').put(bytes, key);
            transaction.oncomplete = () => done(true);
            transaction.onabort = () => done(false);
          });
          let stored = 0;
          // Ever smaller pieces until not even a small one fits.
          for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 9]) {
            while (await put('piece-' + stored, size)) stored += size;
          }
          db.close();
          return stored;
        });
        assert.ok(filled > 0, 'the filler took the room left');

        const refused = await mergeOnce(page);
        await page.waitForFunction((text) => document.getElementById('storage').textContent === text && !document.getElementById('storage').hidden,
          FULL, { timeout: 10000 });
        await shot(page, 'storage-full');
        // Play goes on; each of these saves is refused as well, and the notice is not said again.
        await mergeOnce(page);
        await hideAndShow(page, true);
        await hideAndShow(page, false);
        const later = await mergeOnce(page);
        assert.ok(later.score > refused.score);
        assert.equal(await page.evaluate(() => Module.wobblyDataSaved()), false, 'the saves are still refused');
        assert.equal(await storageNotice(page), FULL);
        assert.equal(page.expected.length, 1, `the refusal is said once: ${page.expected}`);

        await page.evaluate(() => new Promise((done, failed) => {
          const deleting = indexedDB.deleteDatabase('filler');
          deleting.onsuccess = () => done();
          deleting.onerror = () => failed(deleting.error);
        }));
        await cdp.send('Storage.overrideQuotaForOrigin', { origin });
        await retry(page);
        await page.waitForFunction(() => document.getElementById('storage').hidden, null, { timeout: 10000 });
        const saved = await state(page);
        assert.equal(await page.evaluate(() => Module.wobblyDataSaved()), true);
        await shot(page, 'storage-freed');
        assert.deepEqual(page.problems, []);

        await crash(phone.context, page);
        const again = await openGame(phone.context, onDate(server.url));
        await settle(again);
        const back = await state(again);
        assert.deepEqual(back.board, saved.board);
        assert.equal(back.score, saved.score);
        assert.equal(await storageNotice(again), null);
        assert.deepEqual(again.problems, []);
      } finally {
        await phone.close();
      }
    });
  }

  // A browser that keeps no IndexedDB for the page (a private window, storage switched off)
  // refuses at once or later; each records its opens in window.opened.
  const refusals = [
    { how: 'throws on open', open: () => { throw new DOMException('no storage here', 'SecurityError'); } },
    {
      how: 'fails the open later',
      open: () => {
        const request = { error: new DOMException('no storage here', 'UnknownError') };
        setTimeout(() => request.onerror?.({ target: request, preventDefault() {} }), 10);
        return request;
      },
    },
  ];
  for (const { how, open } of refusals) {
    test(`a browser that ${how}: the game starts, says it plays unsaved, and writes nothing`, async () => {
      const phone = await launchPhone();
      try {
        const page = await openGame(phone.context, onDate(server.url), {
          expected: [/^wobbly: the saved game could not be read from IndexedDB/],
          prepare: (p) => p.addInitScript((source) => {
            window.opened = 0;
            const refuse = new Function('return (' + source + ')')();
            Object.defineProperty(window, 'indexedDB', {
              configurable: true,
              value: { open: (...args) => { ++window.opened; return refuse(...args); } },
            });
          }, open.toString()),
        });
        await settle(page);
        await tapStart(page);
        await mergeOnce(page);
        await hideAndShow(page, true);
        assert.equal(await page.evaluate(() => Module.wobblyDataSaved()), true, 'nothing was refused: nothing was tried');
        assert.equal(await storageNotice(page), 'Your saved game could not be read: this tab plays without saving');
        if (how === 'throws on open') await shot(page, 'storage-unread');
        assert.equal(await page.evaluate(() => window.opened), 1, 'only the read opened IndexedDB');
        assert.deepEqual(page.problems, []);
      } finally {
        await phone.close();
      }
    });
  }

  // Stand-ins for navigator.storage as browsers have it, or lack it; each records the page's
  // questions in window.asked.
  const storages = [
    { browser: 'lets the page keep its storage', storage: () => ({ persisted: async () => false, persist: async () => true }), asks: ['persisted', 'persist'] },
    { browser: 'already keeps it', storage: () => ({ persisted: async () => true, persist: async () => true }), asks: ['persisted'] },
    { browser: 'refuses', storage: () => ({ persisted: async () => false, persist: () => Promise.reject(new Error('refused')) }), asks: ['persisted', 'persist'] },
    { browser: 'throws on the question', storage: () => ({ persist: () => { throw new Error('not here'); } }), asks: ['persist'] },
    { browser: 'has no persist', storage: () => ({}), asks: [] },
    { browser: 'has no navigator.storage', storage: () => undefined, asks: [] },
  ];
  for (const { browser, storage, asks } of storages) {
    test(`persistent storage is asked for at the first touch, and the game plays on where the browser ${browser}`, async () => {
      const phone = await launchPhone();
      try {
        const page = await openGame(phone.context, onDate(server.url), {
          prepare: (p) => p.addInitScript((source) => {
            window.asked = [];
            const made = new Function('return (' + source + ')()')();
            const recorded = made && Object.fromEntries(Object.entries(made).map(([name, call]) =>
              [name, (...args) => { window.asked.push(name); return call(...args); }]));
            Object.defineProperty(navigator, 'storage', { configurable: true, value: recorded });
          }, storage.toString()),
        });
        await settle(page);
        assert.deepEqual(await page.evaluate(() => window.asked), [], 'nothing is asked before a touch');
        await tapStart(page);
        await mergeOnce(page);
        assert.deepEqual(await page.evaluate(() => window.asked), asks);
        assert.deepEqual(page.problems, []);
      } finally {
        await phone.close();
      }
    });
  }
});
