// The machine's own Chromium, headless, emulating a phone: WebGL 2 on the software renderer.
import { chromium } from 'playwright-core';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };

// The WebGL paths a test or a measurement can ask for: SwiftShader (the default, everywhere the
// same), or ANGLE over Mesa's OpenGL through EGL, llvmpipe on this machine.
const GPU_ARGS = {
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  llvmpipe: ['--use-angle=gl-egl'],
};

const ARGS = [
  '--ignore-gpu-blocklist',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  // A hidden page keeps its timers in the tests, as a phone's does for a while.
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
];

// The browser keeps the machine's clock even where the tests run under a preloaded fake one
// (scripts/test-calendar): that clock, asked on every frame of every browser process, slows the
// page to a crawl. The page's tests name their days in its address instead.
function browserEnvironment() {
  const env = { ...process.env };
  for (const name of Object.keys(env)) if (name === 'LD_PRELOAD' || name.startsWith('FAKETIME')) delete env[name];
  return env;
}

// A fresh profile each time, so that IndexedDB and the service worker start empty.
// The page's tests play with the guided first round left out, as a returning player would meet
// the page, unless a test asks for a first visit's lesson.
export async function launchPhone({ firstRound = false, gpu = 'swiftshader' } = {}) {
  if (!GPU_ARGS[gpu]) throw new Error(`no GPU path "${gpu}": ${Object.keys(GPU_ARGS).join(', ')}`);
  const profile = await mkdtemp(join(tmpdir(), 'wobbly-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...GPU_ARGS[gpu], ...ARGS],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
    env: browserEnvironment(),
  });
  if (!firstRound) await context.addInitScript(() => { window.wobblyFirstRound = 'off'; });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
