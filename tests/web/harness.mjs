// What the browser test stands on: the built site served on localhost by scripts/web_server.py, Debian's
// Chromium found on PATH and driven by playwright-core, a phone-sized page with touch, swipes sent as real
// touch events, and the page's test hook (?testhook=1) read for the game's state.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const REPOSITORY = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.ZIMBOR_WEB_SITE || join(REPOSITORY, 'build/web/site');
export const SCREENSHOTS = process.env.ZIMBOR_WEB_SCREENSHOTS || join(REPOSITORY, 'build/web/screenshots');
// A phone held upright: 390 × 844 CSS pixels at a pixel ratio of 2.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Serves the site on a free port; resolves with its address and a way to stop it.
export async function startServer() {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`${SITE} has no site: run scripts/build-web first`);
  const server = spawn('python3', [join(REPOSITORY, 'scripts/web_server.py'), SITE, '0', '-q', '--report'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // Every response as the server sent it: { path, bytes (on the wire), encoding }.
  const served = [];
  let pending = '';
  server.stdout.on('data', (chunk) => {
    pending += chunk;
    const lines = pending.split('\n');
    pending = lines.pop();
    for (const line of lines) {
      const found = line.match(/^served (\S+) (\d+) (\S+)$/);
      if (found) served.push({ path: found[1], bytes: Number(found[2]), encoding: found[3] });
    }
  });
  // However the test ends, the server goes with it.
  process.on('exit', () => server.kill());
  const address = await new Promise((resolveAddress, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error('the web server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = output.match(/http:\/\/localhost:\d+\//);
      if (found) {
        clearTimeout(timer);
        resolveAddress(found[0]);
      }
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped with ${code}`)));
  });
  return { address, served, stop: () => server.kill() };
}

export function findChromium() {
  if (process.env.ZIMBOR_CHROMIUM) return process.env.ZIMBOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run scripts/install-web-deps');
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    // No GPU here: WebGL 2 runs on SwiftShader, Chromium's software renderer.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
  });
}

// The moves of a level's solution as the page names the level ("002", "samples/buttons"), or null.
// The served site, a browser and a phone-sized page with touch (PHONE unless another device is given), as
// every browser test starts; the page's console errors and uncaught errors are collected in
// consoleErrors. close() ends it all.
export async function openPhone(device = PHONE) {
  const server = await startServer();
  const browser = await launchBrowser();
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  const cdp = await context.newCDPSession(page);
  return {
    server,
    browser,
    context,
    page,
    cdp,
    consoleErrors,
    async close() {
      await browser.close();
      server.stop();
    },
  };
}

export function solutionOf(name) {
  const file = join(REPOSITORY, 'content/levels', `${name}.solution`);
  return existsSync(file) ? readMoves(readFileSync(file, 'utf8')) : null;
}

// The move letters of a solution file; lines starting with '#' are comments.
export function readMoves(text) {
  return text
    .split('\n')
    .filter((line) => !line.trim().startsWith('#'))
    .join('')
    .toUpperCase()
    .replace(/[^LTRB]/g, '')
    .split('');
}

export async function state(page) {
  return page.evaluate(() => (window.zimborTestHook ? window.zimborTestHook.state() : null));
}

// Waits until the game's state passes the check; returns that state.
export async function waitForState(page, check, what, timeout = 30000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeout) {
    last = await state(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// Board directions and the screen diagonals they are swiped along (x right, y down, in CSS pixels
// times the screen's width and height): left is up-left, top up-right, right down-right, bottom
// down-left.
export const SWIPES = { L: [-1, -1], T: [1, -1], R: [1, 1], B: [-1, 1] };

// One quick swipe with one finger from the middle of the screen, as touch events. They are sent
// together, without waiting for the page between them: on a slow software renderer a finger held down for
// a few frames would already keep Zimbor rolling.
export async function swipe(page, cdp, letter) {
  const { width, height } = page.viewportSize();
  const [dx, dy] = SWIPES[letter];
  const start = { x: width / 2, y: height / 2 };
  const STEPS = 3;
  const SHARE = 0.06; // of the screen's width and height
  const events = [{ type: 'touchStart', touchPoints: [{ ...start, id: 1 }] }];
  for (let step = 1; step <= STEPS; step++) {
    const x = start.x + (dx * SHARE * width * step) / STEPS;
    const y = start.y + (dy * SHARE * height * step) / STEPS;
    events.push({ type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
  }
  events.push({ type: 'touchEnd', touchPoints: [] });
  await Promise.all(events.map((event) => cdp.send('Input.dispatchTouchEvent', event)));
}

// A quick drag with the mouse's main button, sent like the swipe above.
export async function drag(page, cdp, letter) {
  const { width, height } = page.viewportSize();
  const [dx, dy] = SWIPES[letter];
  const start = { x: width / 2, y: height / 2 };
  const SHARE = 0.06;
  const events = [{ type: 'mousePressed', ...start, button: 'left', buttons: 1, clickCount: 1 }];
  for (let step = 1; step <= 3; step++) {
    const x = start.x + (dx * SHARE * width * step) / 3;
    const y = start.y + (dy * SHARE * height * step) / 3;
    events.push({ type: 'mouseMoved', x, y, button: 'left', buttons: 1 });
  }
  const end = events[events.length - 1];
  events.push({ type: 'mouseReleased', x: end.x, y: end.y, button: 'left', buttons: 0, clickCount: 1 });
  await Promise.all(events.map((event) => cdp.send('Input.dispatchMouseEvent', event)));
}

// The arrow key of a move.
export const ARROWS = { L: 'ArrowLeft', T: 'ArrowUp', R: 'ArrowRight', B: 'ArrowDown' };

export async function screenshot(page, name) {
  mkdirSync(SCREENSHOTS, { recursive: true });
  await page.screenshot({ path: join(SCREENSHOTS, `${name}.png`) });
}

// The page's data folder as IndexedDB keeps it (Emscripten's IDBFS: a database named after the folder,
// one entry per file, keyed by its path).
const DATA_FOLDER = '/data';
const IDBFS_VERSION = 21;
const IDBFS_STORE = 'FILE_DATA';

// Puts a file into the page origin's data folder, as an earlier visit would have left it; call it on a
// page of the site's origin where the game does not run.
export async function putStoredFile(page, name, text) {
  await page.evaluate(
    ({ folder, version, storeName, name, text }) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open(folder, version);
        request.onupgradeneeded = () => {
          const store = request.result.createObjectStore(storeName);
          store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const db = request.result;
          const transaction = db.transaction([storeName], 'readwrite');
          const store = transaction.objectStore(storeName);
          const now = new Date();
          // A regular file, rw-r--r--.
          store.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(text) }, `${folder}/${name}`);
          transaction.oncomplete = () => {
            db.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    { folder: DATA_FOLDER, version: IDBFS_VERSION, storeName: IDBFS_STORE, name, text },
  );
}

// The names of the files IndexedDB holds for the page's data folder.
export async function storedFiles(page) {
  return page.evaluate(
    ({ folder, version, storeName }) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open(folder, version);
        request.onupgradeneeded = () => request.result.createObjectStore(storeName).createIndex('timestamp', 'timestamp');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const db = request.result;
          const keys = db.transaction([storeName], 'readonly').objectStore(storeName).getAllKeys();
          keys.onsuccess = () => {
            db.close();
            resolve(keys.result.filter((key) => key.startsWith(`${folder}/`)).map((key) => key.slice(folder.length + 1)).sort());
          };
          keys.onerror = () => reject(keys.error);
        };
      }),
    { folder: DATA_FOLDER, version: IDBFS_VERSION, storeName: IDBFS_STORE },
  );
}

// A text of a language file (content/languages/NAME.lang) by its key, as the game shows it.
export function languageText(language, key) {
  const text = readFileSync(join(REPOSITORY, 'content/languages', `${language}.lang`), 'utf8');
  for (const line of text.split('\n')) {
    const equals = line.indexOf('=');
    if (equals > 0 && line.slice(0, equals).trim() === key) return line.slice(equals + 1).trim().replace(/\\n/g, '\n');
  }
  return null;
}

// Taps the game's widget of that name (a button of its screens) with one finger, where the game says
// it lies; waits until it can be tapped.
export async function tapWidget(page, cdp, name) {
  const shown = await waitForState(page, (s) => s.widgets?.some((widget) => widget.name === name), `the widget ${name}`);
  const widget = shown.widgets.find((candidate) => candidate.name === name);
  const { width, height } = page.viewportSize();
  const point = { x: (widget.x * width) / shown.screen[0], y: (widget.y * height) / shown.screen[1], id: 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Zimbor is on the board, would take a move, and no level switch runs.
export const ready = (s) => s.cell !== null && s.canMove && !s.switching;

// Waits until Zimbor is ready; on a first launch the language choice comes first, and English is
// chosen on it.
export async function readyAfterChoosingLanguage(page, what) {
  const first = await waitForState(page, (s) => ready(s) || s.currentScreen === 'languages', what);
  if (ready(first)) return first;
  const cdp = await page.context().newCDPSession(page);
  await tapWidget(page, cdp, 'englishButton');
  return waitForState(page, ready, what);
}

// Waits until the move that was just asked for has been played: Zimbor was busy or is elsewhere, and
// would take the next one (or the level is over).
export async function waitForMove(page, before, what) {
  let begun = false;
  return waitForState(
    page,
    (s) => {
      if (s.levelsFinished > before.levelsFinished || s.level !== before.level) return true;
      begun ||= !s.canMove || s.cell === null || s.cell[0] !== before.cell[0] || s.cell[1] !== before.cell[1];
      return begun && ready(s);
    },
    what,
    15000,
  );
}

// Swipes a whole solution, one move at a time; `onMove(index)` runs after each.
export async function playMoves(page, cdp, moves, onMove = async () => {}) {
  let current = await state(page);
  for (const [index, letter] of moves.entries()) {
    const before = current;
    await swipe(page, cdp, letter);
    current = await waitForMove(page, before, `move ${index + 1} (${letter}) to be played`);
    await onMove(index);
  }
  return current;
}
