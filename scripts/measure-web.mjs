// Measures the web page in headless Chromium on the software renderer, emulating a 390 x 844
// phone at 3 device pixels per CSS pixel: what a first visit downloads (compressed), the time
// from navigation to the first drawn frame, the frame rate and frame work while merges play,
// and the GL draws while nothing moves. Prints the median of several runs of each.
//   node scripts/measure-web.mjs [--runs N]
import { launchPhone } from '../tests/web/browser.mjs';
import { startServer } from '../tests/web/serve.mjs';
import { buttonPoint, mergeableTile, openGame, settle, state, tilePoint } from '../tests/web/game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;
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

async function oneRun() {
  const server = await startServer(SITE);
  const phone = await launchPhone();
  try {
    await phone.context.addInitScript(countDraws);
    const page = await openGame(phone.context, server.url);
    const firstFrameMs = await page.evaluate(() => window.wobblyFirstFrameAt);
    await settle(page);
    // The service worker's copy is part of the first visit.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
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

const results = [];
for (let i = 0; i < RUNS; ++i) {
  const r = await oneRun();
  results.push(r);
  console.error(`run ${i + 1}: ${JSON.stringify(r)}`);
}
const of = (key) => median(results.map((r) => r[key]));
console.log(`web page at 390x844 x3 in headless Chromium (SwiftShader), median of ${RUNS} runs:`);
console.log(`  first visit download, compressed:   ${of('downloadKB').toFixed(0)} KB`);
console.log(`  navigation to first drawn frame:    ${of('firstFrameMs').toFixed(0)} ms`);
console.log(`  during merges: ${of('fps').toFixed(1)} frames/s (${of('drawnFps').toFixed(1)} drawn/s), p99 frame interval ${of('p99IntervalMs').toFixed(1)} ms, frame work median ${of('medianWorkMs').toFixed(2)} ms, p99 ${of('p99WorkMs').toFixed(2)} ms`);
console.log(`  still board, 3 s: ${of('stillFramesDrawn')} of ${of('stillFrames')} frames drawn, ${of('idleGlDraws')} GL draws`);
