// The page in the browser's language: Japanese fetches its font when it is chosen, draws its
// texts with it and keeps it for offline visits; English never downloads it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';
import { buttonPoint, inScreenshot, onDate, openGame, settle, shot, state } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const CJK_FONT = /\/fonts\/NotoSansCJK-Bold-[^/]*\.otf$/;

// The browser's languages as the test names them, never the machine's.
const speaking = (languages) => (page) =>
  page.addInitScript((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] });
  }, languages);

// Light pixels inside a box of CSS pixels: the letters of a caption.
function inkIn(image, box) {
  let count = 0;
  for (let y = Math.round(box.y0 * image.scale); y < box.y1 * image.scale; ++y)
    for (let x = Math.round(box.x0 * image.scale); x < box.x1 * image.scale; ++x) {
      const i = (y * image.width + x) * 4;
      if (image.data[i] > 220 && image.data[i + 1] > 220 && image.data[i + 2] > 220) ++count;
    }
  return count;
}

describe('the page in the browser\'s language', { timeout: 240000 }, () => {
  let server, phone;
  before(async () => {
    server = await startServer(SITE);
    phone = await launchPhone();
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  const open = async (languages) => {
    const fonts = [];
    const page = await openGame(phone.context, onDate(server.url), {
      prepare: async (p) => {
        p.on('request', (request) => { if (CJK_FONT.test(new URL(request.url()).pathname)) fonts.push(request.url()); });
        await speaking(languages)(p);
      },
    });
    await settle(page);
    return { page, fonts };
  };

  test('English plays without the Japanese and Chinese fonts', async () => {
    const { page, fonts } = await open(['en-GB', 'en']);
    assert.equal((await state(page)).language, 'en');
    assert.equal((await state(page)).start, 'TAP TO START');
    await page.waitForTimeout(1500);
    assert.deepEqual(fonts, [], 'a visit in English downloaded a CJK font');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('Japanese fetches its own font once, draws its caption with it and keeps it for offline visits', async () => {
    const { page, fonts } = await open(['ja-JP', 'en']);
    const playing = await state(page);
    assert.equal(playing.language, 'ja');
    assert.equal(playing.start, 'タップでスタート');
    await page.waitForFunction(() => caches.keys().then(async (names) => {
      for (const name of names) if (await (await caches.open(name)).match('fonts/NotoSansCJK-Bold-ja.otf')) return true;
      return false;
    }), null, { timeout: 30000, polling: 200 });
    assert.equal(fonts.length, 1, fonts.join(', '));
    assert.match(fonts[0], /NotoSansCJK-Bold-ja\.otf$/);
    // The caption's letters are drawn from the font (a '?' for each letter would be far less ink
    // than eight Japanese letters).
    await settle(page);
    const png = await shot(page, 'language-ja-start');
    const [x, y] = await buttonPoint(page, 'start');
    const ink = await inScreenshot(page, png, inkIn, { x0: x - 150, x1: x + 150, y0: y - 25, y1: y + 25 });
    assert.ok(ink > 2000, `only ${ink} light pixels on the start button`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
