// Firefox ESR and WebKitGTK's MiniBrowser behind one small page interface, each in a window on
// a virtual display of its own: the checks the page must pass in every engine are written once.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';
import { Builder, Origin } from 'selenium-webdriver';

export const WINDOW = { width: 390, height: 844 };

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// As for Chromium: the browsers keep the machine's clock under the calendar runs' fake one.
function browserEnvironment(extra) {
  const env = { ...process.env, ...extra };
  for (const name of Object.keys(env)) if (name === 'LD_PRELOAD' || name.startsWith('FAKETIME')) delete env[name];
  return env;
}

// Headless Firefox has no WebGL here, and MiniBrowser has no headless mode: both get a screen.
// Xvfb picks a free display and writes its number to the descriptor it is given.
export async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done(text.trim());
    });
    xvfb.on('exit', (code) => fail(new Error(`Xvfb ended with ${code} before it showed a display`)));
  });
  return {
    display: ':' + number,
    close: () => new Promise((done) => {
      xvfb.once('exit', done);
      xvfb.kill();
    }),
  };
}

// Collects console errors and warnings and uncaught errors where no driver reports them: in
// sessionStorage, so that a reload does not lose what the page said just before it.
export const CONSOLE_WATCH = `(function () {
  var key = 'wobbly-console';
  function note(line) {
    var lines = JSON.parse(sessionStorage.getItem(key) || '[]');
    lines.push(line);
    sessionStorage.setItem(key, JSON.stringify(lines));
  }
  ['error', 'warn'].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      note('console ' + (type === 'warn' ? 'warning' : type) + ': ' + Array.prototype.map.call(arguments, String).join(' '));
      return original.apply(console, arguments);
    };
  });
  addEventListener('error', function (event) { note('page error: ' + event.message); });
  addEventListener('unhandledrejection', function (event) { note('page error: ' + event.reason); });
})();`;

// A function sent to the page as its source, called there with one argument.
function called(fn) {
  return `return (${fn.toString()})(arguments[0]);`;
}

// Firefox over WebDriver BiDi. Its console comes through the driver. Desktop Firefox without
// a touch screen has no touch events: a tap is a mouse click.
export async function launchFirefox(display) {
  const profile = await mkdtemp(join(tmpdir(), 'wobbly-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: false,
    userDataDir: profile,
    defaultViewport: WINDOW,
    args: [`--width=${WINDOW.width}`, `--height=${WINDOW.height}`],
    env: browserEnvironment({ DISPLAY: display }),
  });
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => {
    const type = message.type() === 'warn' ? 'warning' : message.type();
    if (type === 'error' || type === 'warning') problems.push(`console ${type}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  return {
    name: 'Firefox',
    problems: async () => [...problems],
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    tap: (x, y) => page.mouse.click(x, y),
    screenshot: () => page.screenshot(),
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

async function freePort() {
  const server = createServer();
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  await new Promise((done) => server.close(done));
  return port;
}

// WebKitGTK through WebKitWebDriver. Its compositor crashes inside Mesa's software renderer on
// this kind of machine, so compositing is off. The driver has no console channel: the page is
// served with CONSOLE_WATCH, and problems() reads what it collected. Touch actions reach the
// page as mouse events, so a tap is a mouse click here too.
export async function launchWebKit(display) {
  const port = await freePort();
  const service = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: 'ignore',
    env: browserEnvironment({ DISPLAY: display, WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
  });
  const driver = await connect(port);
  await driver.manage().window().setRect({ width: WINDOW.width, height: WINDOW.height });
  const problems = () => driver.executeScript("return JSON.parse(sessionStorage.getItem('wobbly-console') || '[]')");
  return {
    name: 'WebKit',
    problems,
    goto: (url) => driver.get(url),
    evaluate: (fn, arg) => driver.executeScript(called(fn), arg),
    tap: (x, y) => driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).press().release().perform(),
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
    close: async () => {
      await driver.quit().catch(() => {});
      service.kill();
    },
  };
}

// The driver takes a moment to listen; a session is tried until it opens.
async function connect(port) {
  const capabilities = {
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  };
  for (let attempt = 0; ; ++attempt) {
    try {
      return await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
    } catch (error) {
      if (attempt === 50) throw error;
      await new Promise((done) => setTimeout(done, 100));
    }
  }
}

export const ENGINES = [
  // Firefox finds no sound device on this machine: its audio contexts stay suspended even with
  // autoplay allowed, so only the sounds the page starts are checked there.
  { name: 'Firefox', launch: launchFirefox, inject: undefined, soundOutput: false },
  { name: 'WebKit', launch: launchWebKit, inject: CONSOLE_WATCH, soundOutput: true },
];
