// Measures the web page in headless Chromium on the software renderer, emulating a 390 x 844
// phone at 3 device pixels per CSS pixel: what a first visit downloads (compressed), the time
// from navigation to the first drawn frame (and to the program's moments on the way: main, the
// WebGL context, the scene built), the frame rate and frame work while merges play,
// and the GL draws while nothing moves. Prints the median of several runs of each. With --old,
// another build's site is measured too, its runs taking turns with this one's, and the two are
// printed side by side with their ratio. --lang names the browser's language (en by default): a
// language with a font of its own (ja, zh-Hans) counts that font's download in the first visit.
//   node scripts/measure-web.mjs [--runs N] [--old OLD_SITE] [--lang LANGUAGE] [--gpu swiftshader|llvmpipe] [--warm-gpu]
import { launchPhone } from '../tests/web/browser.mjs';
import { startServer } from '../tests/web/serve.mjs';
import { buttonPoint, mergeableTile, openGame, settle, state, tilePoint } from '../tests/web/game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;
const oldArg = process.argv.indexOf('--old');
const OLD_SITE = oldArg > 0 ? process.argv[oldArg + 1] : null;
const langArg = process.argv.indexOf('--lang');
const LANG = langArg > 0 ? process.argv[langArg + 1] : 'en';
const gpuArg = process.argv.indexOf('--gpu');
const GPU = gpuArg > 0 ? process.argv[gpuArg + 1] : 'swiftshader';
// A phone's browser has its GPU process up before any page asks for WebGL; a freshly launched
// headless Chromium starts it at the page's first context, a one-time cost no phone pays. With
// --warm-gpu a blank page makes one context first.
const WARM_GPU = process.argv.includes('--warm-gpu');
const MERGES = 6;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.round((p / 100) * (sorted.length - 1)))];
};

// Counts every WebGL draw call, so that "nothing drawn" is seen from the GL side.
function countDraws() {
  window.wobblyGlDraws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const original = proto[name];
    proto[name] = function () {
      ++window.wobblyGlDraws;
      return original.apply(this, arguments);
    };
  }
}

async function oneRun(site) {
  const server = await startServer(site);
  const phone = await launchPhone({ gpu: GPU });
  try {
    if (WARM_GPU) {
      const blank = await phone.context.newPage();
      await blank.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
      });
      await blank.close();
    }
    await phone.context.addInitScript(countDraws);
    await phone.context.addInitScript((language) => {
      Object.defineProperty(navigator, 'languages', { get: () => [language] });
      Object.defineProperty(navigator, 'language', { get: () => language });
    }, LANG);
    const page = await openGame(phone.context, server.url);
    const firstFrameMs = await page.evaluate(() => window.wobblyFirstFrameAt);
    // What the first frame waited for: the program's and the data's arrival.
    const arrived = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('resource').map((e) => [new URL(e.name).pathname.split('/').pop(), e.responseEnd])));
    // The program's own moments of its start (a build without them gives none).
    const marks = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('mark').filter((e) => e.name.startsWith('wobbly:')).map((e) => [e.name.slice(7), e.startTime])));
    await settle(page);
    // A build that fetches its sounds after the first frame says when they were in.
    const soundsMs = await page.evaluate(async () => {
      if (!Module._wobbly_sounds_ready) return null;
      while (!Module._wobbly_sounds_ready()) await new Promise((done) => setTimeout(done, 10));
      return window.wobblySoundsAt;
    });
    // The service worker's copy is part of the first visit.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
    });
    // A language's own font, and the worker's copy of it, are part of that first visit too.
    await page.evaluate(async () => {
      const fetching = () => performance.getEntriesByType('resource').some((e) => e.name.includes('/fonts/'));
      for (let i = 0; i < 20 && !fetching(); ++i) await new Promise((done) => setTimeout(done, 50));
      if (!fetching()) return;
      const kept = async () => {
        for (const name of await caches.keys())
          for (const request of await (await caches.open(name)).keys()) if (request.url.includes('/fonts/')) return true;
        return false;
      };
      while (!(await kept())) await new Promise((done) => setTimeout(done, 50));
    });
    const downloadBytes = server.server.bytesSent;

    const start = await buttonPoint(page, 'start');
    await page.touchscreen.tap(start[0], start[1]);
    await settle(page);

    // Still: no frame is drawn and no GL draw is made for three seconds.
    await page.evaluate(() => Module._wobbly_frame_records());
    const drawsBefore = await page.evaluate(() => window.wobblyGlDraws);
    await page.waitForTimeout(3000);
    const still = JSON.parse(await page.evaluate(() => UTF8ToString(Module._wobbly_frame_records())));
    const idleGlDraws = (await page.evaluate(() => window.wobblyGlDraws)) - drawsBefore;

    // Merges: every frame from the tap until the board is still again.
    const work = [], intervals = [];
    let frames = 0, drawnFrames = 0, seconds = 0;
    for (let i = 0; i < MERGES; ++i) {
      const tile = mergeableTile((await state(page)).board);
      if (!tile) break;
      const point = await tilePoint(page, ...tile);
      await page.evaluate(() => Module._wobbly_frame_records());
      await page.touchscreen.tap(point[0], point[1]);
      await settle(page);
      const records = JSON.parse(await page.evaluate(() => UTF8ToString(Module._wobbly_frame_records())));
      for (let k = 1; k < records.length; ++k) intervals.push(records[k].at - records[k - 1].at);
      for (const r of records) work.push(r.work);
      frames += records.length;
      drawnFrames += records.filter((r) => r.drawn).length;
      if (records.length > 1) seconds += (records[records.length - 1].at - records[0].at) / 1000;
    }
    return {
      downloadKB: downloadBytes / 1024,
      firstFrameMs,
      wasmMs: arrived['index.wasm'],
      dataMs: arrived['index.data'],
      preRunMs: marks.prerun,
      savedGameMs: marks['saved-game'],
      mainMs: marks.main,
      contextMs: marks.context,
      sceneMs: marks.scene,
      soundsMs,
      fps: frames / seconds,
      drawnFps: drawnFrames / seconds,
      p99IntervalMs: percentile(intervals, 99),
      p99WorkMs: percentile(work, 99),
      medianWorkMs: median(work),
      stillFramesDrawn: still.filter((r) => r.drawn).length,
      stillFrames: still.length,
      idleGlDraws,
    };
  } finally {
    await phone.close();
    await server.close();
  }
}

const sites = OLD_SITE ? [['new', SITE], ['old', OLD_SITE]] : [['new', SITE]];
const results = Object.fromEntries(sites.map(([name]) => [name, []]));
for (let i = 0; i < RUNS; ++i) {
  for (const [name, site] of sites) {
    const r = await oneRun(site);
    results[name].push(r);
    console.error(`run ${i + 1} ${name}: ${JSON.stringify(r)}`);
  }
}
const of = (name, key) => median(results[name].map((r) => r[key]));
const figures = [
  ['first visit download, compressed (KB)', 'downloadKB', 0],
  ['navigation to first drawn frame (ms)', 'firstFrameMs', 0],
  ['navigation to index.wasm arrived (ms)', 'wasmMs', 0],
  ['navigation to index.data arrived (ms)', 'dataMs', 0],
  ['navigation to program instantiated (ms)', 'preRunMs', 0],
  ['navigation to saved game read (ms)', 'savedGameMs', 0],
  ['navigation to main (ms)', 'mainMs', 0],
  ['navigation to WebGL context made (ms)', 'contextMs', 0],
  ['navigation to scene built (ms)', 'sceneMs', 0],
  ['navigation to sounds ready (ms)', 'soundsMs', 0],
  ['frames/s during merges', 'fps', 1],
  ['drawn frames/s during merges', 'drawnFps', 1],
  ['p99 frame interval (ms)', 'p99IntervalMs', 1],
  ['frame work median (ms)', 'medianWorkMs', 2],
  ['frame work p99 (ms)', 'p99WorkMs', 2],
  ['still board, 3 s: frames drawn', 'stillFramesDrawn', 0],
  ['still board, 3 s: GL draws', 'idleGlDraws', 0],
];
console.log(`web page at 390x844 x3 in headless Chromium (${GPU}${WARM_GPU ? ', GPU process warmed' : ''}), median of ${RUNS} runs` +
  (OLD_SITE ? ` each, new and old taking turns (old: ${OLD_SITE})` : '') + ':');
for (const [label, key, digits] of figures) {
  const shown = (name) => {
    const values = results[name].map((r) => r[key]);
    return values.some((v) => v === null || v === undefined || Number.isNaN(v)) ? '-' : of(name, key).toFixed(digits);
  };
  let line = `  ${label.padEnd(40)} ${shown('new').padStart(8)}`;
  if (OLD_SITE) {
    const ratio = shown('new') !== '-' && shown('old') !== '-' && of('old', key) ? (of('new', key) / of('old', key)).toFixed(2) : '-';
    line += `   old ${shown('old').padStart(8)}   new/old ${ratio}`;
  }
  console.log(line);
}
