// The web build in a phone's browser: the loading screen, the first level played to its end with touch
// swipes, the next level appearing, progress surviving a reload (IndexedDB), the other hands (a second
// finger, the mouse, the keys), pausing while hidden, installing, the game starting with no network
// (the service worker), drawing again after a lost GPU context, and the canvas following a turn to
// landscape. Screenshots of each step go to build/web/screenshots.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  ARROWS,
  PHONE,
  SWIPES,
  drag,
  firstLevel,
  launchBrowser,
  screenshot,
  solutionOf,
  startServer,
  state,
  swipe,
  waitForState,
} from './harness.mjs';

let server;
let browser;
let context;
let page;
let cdp;
const consoleErrors = [];
const level = firstLevel();

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  context = await browser.newContext(PHONE);
  page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  cdp = await context.newCDPSession(page);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const ready = (s) => s.cell !== null && s.canMove && !s.switching;

// The canvas covers the window and draws at its full resolution (window size times pixel ratio), or, when
// the game has capped the resolution, at less in the same shape; the game's screen is the canvas.
async function assertCanvasFillsWindow() {
  const shape = await page.evaluate(() => {
    const box = canvas.getBoundingClientRect();
    return { box: [box.left, box.top, box.width, box.height], window: [innerWidth, innerHeight], ratio: devicePixelRatio, pixels: [canvas.width, canvas.height] };
  });
  assert.deepEqual(shape.box, [0, 0, ...shape.window]);
  const game = await state(page);
  assert.deepEqual(game.fullScreen, [shape.window[0] * shape.ratio, shape.window[1] * shape.ratio]);
  assert.deepEqual(game.screen, shape.pixels);
  if (game.resolutionShare === 1) {
    assert.deepEqual(shape.pixels, game.fullScreen);
  } else {
    const [width, height] = shape.pixels;
    assert.ok(width < game.fullScreen[0] && height < game.fullScreen[1], JSON.stringify(game));
    assert.ok(Math.abs(width / height - shape.window[0] / shape.window[1]) < 0.01, JSON.stringify(game));
  }
}

// Waits until the move that was just asked for has been played: Zimbor was busy or is elsewhere, and
// would take the next one (or the level is over).
async function waitForMove(before, what) {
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

test('the page loads behind the loading screen and shows the first level', async () => {
  await page.goto(`${server.address}?testhook=1&level=${level.name}`);
  await page.waitForSelector('#loader:not(.waiting)');
  await screenshot(page, '01-loading');
  const shown = await waitForState(page, ready, 'the first level');
  assert.equal(shown.level, level.name);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
  await screenshot(page, '02-first-level');
  await assertCanvasFillsWindow();
});

test('swipes play the first level to its end and the next level appears', async () => {
  let current = await state(page);
  for (const [index, letter] of level.moves.entries()) {
    const before = current;
    await swipe(page, cdp, letter);
    current = await waitForMove(before, `move ${index + 1} (${letter}) to be played`);
    if (index === Math.floor(level.moves.length / 2)) await screenshot(page, '03-mid-level');
  }
  const next = await waitForState(page, (s) => ready(s) && s.level !== level.name, 'the next level');
  assert.equal(next.levelsFinished, 1);
  // The first touch started the sound, and the mixer's sound flows to the speakers.
  assert.equal(next.audioPlaying, true);
  await waitForState(page, (s) => s.audioFrames > next.audioFrames + 4800, 'a tenth of a second more of sound');
  await screenshot(page, '04-next-level');
});

test('progress survives a reload', async () => {
  const before = await waitForState(page, (s) => !s.saving && s.saves > 0, 'the progress to reach IndexedDB');
  // Without ?level= the game goes on where the player left off.
  await page.goto(`${server.address}?testhook=1`);
  const after = await waitForState(page, ready, 'the game after the reload');
  assert.equal(after.level, before.level);
  assert.equal(after.levelsFinished, 1);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
  await screenshot(page, '05-after-reload');
});

test('only the first finger steers: a second one swiping meanwhile moves nothing', async (t) => {
  const before = await waitForState(page, ready, 'the level');
  const moves = solutionOf(before.level);
  if (!moves) {
    t.skip(`level ${before.level} has no solution to take a move from`);
    return;
  }
  // Swiped alone, the second finger's swipe would be the solution's first move.
  const [dx, dy] = SWIPES[moves[0]];
  const { width, height } = page.viewportSize();
  // Side by side, so that were the two taken for one finger, the second's swipe would be the first's.
  const first = { x: width * 0.5, y: height * 0.5, id: 1 };
  const second = { x: width * 0.5 + 2, y: height * 0.5, id: 2 };
  const events = [
    { type: 'touchStart', touchPoints: [first] },
    { type: 'touchStart', touchPoints: [first, second] },
  ];
  for (let step = 1; step <= 3; step++) {
    const moved = { ...second, x: second.x + dx * width * 0.02 * step, y: second.y + dy * height * 0.02 * step };
    events.push({ type: 'touchMove', touchPoints: [first, moved] });
  }
  events.push({ type: 'touchEnd', touchPoints: [first] }, { type: 'touchEnd', touchPoints: [] });
  await Promise.all(events.map((event) => cdp.send('Input.dispatchTouchEvent', event)));
  await page.waitForTimeout(1000);
  const after = await waitForState(page, ready, 'the level');
  assert.deepEqual(after.cell, before.cell);
});

test('a mouse drag and the arrow keys move Zimbor too', async (t) => {
  const before = await waitForState(page, ready, 'the level');
  const moves = solutionOf(before.level);
  if (!moves || moves.length < 2) {
    t.skip(`level ${before.level} has no solution to take moves from`);
    return;
  }
  await drag(page, cdp, moves[0]);
  const dragged = await waitForMove(before, `the drag (${moves[0]}) to be played`);
  assert.notDeepEqual(dragged.cell, before.cell);
  await page.keyboard.press(ARROWS[moves[1]]);
  const pressed = await waitForMove(dragged, `the key (${moves[1]}) to be played`);
  assert.notDeepEqual(pressed.cell, dragged.cell);
});

test('hiding the page pauses the game and its sound, showing it resumes them', async () => {
  const setHidden = (hidden) =>
    page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  assert.equal((await waitForState(page, ready, 'the level')).paused, false);
  await setHidden(true);
  const hidden = await waitForState(page, (s) => s.paused, 'the pause');
  assert.equal(hidden.audioPlaying, false);
  await setHidden(false);
  const shown = await waitForState(page, (s) => !s.paused && s.audioPlaying, 'the resume');
  assert.equal(shown.paused, false);
});

test('the page can be installed to the home screen', async () => {
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.deepEqual(
    parsed.icons.map((icon) => icon.sizes),
    ['192x192', '512x512', '192x192', '512x512'],
  );
  // The test's browser profile is a private one, which Chromium never installs from; nothing else may
  // stand in the way.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(
    installabilityErrors.filter((error) => error.errorId !== 'in-incognito'),
    [],
  );
});

test('the game starts with no network', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  await context.setOffline(true);
  try {
    await page.reload();
    const offline = await waitForState(page, ready, 'the game offline');
    assert.equal(offline.levelsFinished, 1);
    await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
    await screenshot(page, '06-offline');
  } finally {
    await context.setOffline(false);
  }
});

test('the game draws again after the browser takes the GPU away and gives it back', async () => {
  await page.evaluate(() => {
    window.zimborLoseContext = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.zimborLoseContext.loseContext();
  });
  await waitForState(page, (s) => s.contextLost, 'the context to be lost');
  await page.evaluate(() => window.zimborLoseContext.restoreContext());
  await waitForState(page, (s) => !s.contextLost && s.drawCalls > 0, 'the board drawn again');
  await page.waitForTimeout(300);
  await screenshot(page, '07-context-restored');
});

test('turned to landscape, the canvas fills the screen again', async () => {
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  await page.waitForFunction(() => canvas.width > canvas.height);
  await assertCanvasFillsWindow();
  await page.waitForTimeout(300);
  await screenshot(page, '08-landscape');
});

test('with the resolution capped at 720p the canvas draws fewer pixels, in portrait and landscape', async () => {
  const capped = await (await browser.newContext(PHONE)).newPage();
  try {
    await capped.goto(`${server.address}?testhook=1&cap=720p`);
    const portrait = await waitForState(capped, ready, 'the game at 720p');
    // 780 × 1688 pixels with the cap's height: 720 high, as wide as the screen's shape makes it.
    assert.deepEqual(portrait.screen, [Math.round((720 * 780) / 1688), 720]);
    assert.deepEqual(await capped.evaluate(() => [canvas.width, canvas.height]), portrait.screen);
    await capped.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
    const landscape = await waitForState(capped, (s) => s.screen[0] > s.screen[1], 'the turn to landscape');
    // The same share of the full resolution.
    assert.ok(Math.abs(landscape.screen[0] - 720) <= 1 && Math.abs(landscape.screen[1] - 333) <= 1, JSON.stringify(landscape));
    await capped.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
    await screenshot(capped, '09-landscape-720p');
  } finally {
    await capped.close();
  }
});

test('the page logged no errors', () => {
  assert.deepEqual(consoleErrors, []);
});

test("the browser's back leaves the game for the page before, as the back key does for now", async () => {
  await page.goto(`${server.address}build.json`);
  await page.goto(`${server.address}?testhook=1`);
  await waitForState(page, ready, 'the game');
  await page.goBack();
  await page.waitForURL(/build\.json$/, { timeout: 10000 });
});
