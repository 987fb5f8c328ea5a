// The web build in a phone's browser, as a player has it: the page's loading screen giving way to the
// game's own loader, the language choice on the first launch, a tap on a flag and level 001 with its
// swipe hint in that language,
// played to its end with touch swipes, 002 appearing, the saved game in IndexedDB bringing the player
// back to 002 after a reload, the other hands (a second finger, the mouse, the keys), pausing while
// hidden, installing, the game starting with no network (the service worker), drawing again after a
// lost GPU context, the canvas following a turn to landscape, and the browser's back staying in the
// game. Screenshots of each step go to build/web/screenshots.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  ARROWS,
  PHONE,
  SWIPES,
  drag,
  languageText,
  openPhone,
  readyAfterChoosingLanguage,
  playMoves,
  ready,
  screenshot,
  solutionOf,
  state,
  storedFiles,
  tapWidget,
  waitForMove,
  waitForState,
} from './harness.mjs';

let phone;
let server;
let browser;
let context;
let page;
let cdp;
let consoleErrors;

// The story's first two levels: where a new player starts, and where finishing the first leads.
const FIRST = '001';
const SECOND = '002';

before(async () => {
  phone = await openPhone();
  ({ server, browser, context, page, cdp, consoleErrors } = phone);
});

after(async () => {
  await phone?.close();
});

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

test("the page's loading screen gives way to the game's loader, the language choice and level 001", async () => {
  await page.goto(`${server.address}?testhook=1`);
  await page.waitForSelector('#loader:not(.waiting)');
  await screenshot(page, '01-loading');
  // The page's screen goes once the game's own, the same picture, shows in full underneath; the game's
  // then holds a moment and fades out.
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 30000 });
  const loading = await state(page);
  assert.equal(loading.mode, 'player');
  assert.equal(loading.loading, true, JSON.stringify(loading));
  assert.equal(loading.cell, null);
  await screenshot(page, '02-game-loader');
  // A first launch: the language choice comes first, with nothing to close, and nothing loads behind it.
  const choice = await waitForState(page, (s) => s.currentScreen === 'languages' && s.widgets.length === 5, 'the language choice');
  assert.deepEqual(choice.widgets.map((widget) => widget.name).sort(),
                   ['englishButton', 'frenchButton', 'germanButton', 'polishButton', 'russianButton']);
  assert.equal(choice.cell, null);
  await screenshot(page, '03-language-choice');
  await tapWidget(page, cdp, 'polishButton');
  const shown = await waitForState(page, (s) => ready(s) && s.hint !== '', 'the first level with its hint');
  assert.equal(shown.currentScreen, 'gameplay');
  assert.equal(shown.hint, languageText('Polish', 'misc.swipeToMoveHint'));
  assert.equal(shown.level, FIRST);
  assert.equal(shown.loading, false);
  assert.equal(shown.levelsFinished, 0);
  // The first launch is over once play begins, and the saved game says so.
  assert.equal(shown.saved, true);
  await screenshot(page, '03-first-level');
  // A swipe hint in that language, and a swipe rolls Zimbor as before.
  await assertCanvasFillsWindow();
});

test('swipes play level 001 to its end with its solution and 002 appears', async () => {
  const moves = solutionOf(FIRST);
  await playMoves(page, cdp, moves, async (index) => {
    if (index === Math.floor(moves.length / 2)) await screenshot(page, '04-mid-level');
  });
  const next = await waitForState(page, (s) => ready(s) && s.level !== FIRST, 'the next level');
  assert.equal(next.level, SECOND);
  assert.equal(next.levelsFinished, 1);
  // The first touch started the sound, and the mixer's sound flows to the speakers.
  assert.equal(next.audioPlaying, true);
  await waitForState(page, (s) => s.audioFrames > next.audioFrames + 4800, 'a tenth of a second more of sound');
  await screenshot(page, '05-next-level');
});

test('after a reload the saved game brings the player back to 002', async () => {
  await waitForState(page, (s) => !s.saving && s.saves > 0, 'the saved game to reach IndexedDB');
  // The saved game (and its backup) is in IndexedDB, and no progress file of the first web build.
  const files = await storedFiles(page);
  assert.ok(files.includes('save.dat') && files.includes('save.bak'), JSON.stringify(files));
  assert.ok(!files.includes('web-progress.json'), JSON.stringify(files));
  // 002 is in the third mood, "Lavender field": the page keeps it for its loading screen.
  const LAVENDER_TOP_LEFT = '#a7a4e6';
  assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('zimbor-mood'))).leftTop, LAVENDER_TOP_LEFT);
  await page.goto(`${server.address}?testhook=1`);
  await page.waitForSelector('#loader:not(.waiting)');
  const topLeft = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--left-top').trim());
  assert.equal(topLeft, LAVENDER_TOP_LEFT);
  await screenshot(page, '06-reload-loading');
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 30000 });
  await screenshot(page, '07-reload-game-loader');
  const after = await waitForState(page, ready, 'the game after the reload');
  assert.equal(after.mode, 'player');
  assert.equal(after.level, SECOND);
  assert.equal(after.levelsFinished, 1);
  await screenshot(page, '08-after-reload');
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
  const dragged = await waitForMove(page, before, `the drag (${moves[0]}) to be played`);
  assert.notDeepEqual(dragged.cell, before.cell);
  await page.keyboard.press(ARROWS[moves[1]]);
  const pressed = await waitForMove(page, dragged, `the key (${moves[1]}) to be played`);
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
    assert.equal(offline.level, SECOND);
    assert.equal(offline.levelsFinished, 1);
    await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
    await screenshot(page, '09-offline');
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
  await screenshot(page, '10-context-restored');
});

test('turned to landscape, the canvas fills the screen again', async () => {
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  await page.waitForFunction(() => canvas.width > canvas.height);
  await assertCanvasFillsWindow();
  await page.waitForTimeout(300);
  await screenshot(page, '11-landscape');
});

test('with the resolution capped at 720p the canvas draws fewer pixels, in portrait and landscape', async () => {
  const capped = await (await browser.newContext(PHONE)).newPage();
  try {
    await capped.goto(`${server.address}?testhook=1&cap=720p`);
    const portrait = await readyAfterChoosingLanguage(capped, 'the game at 720p');
    // 780 × 1688 pixels with the cap on the shorter side: 720 wide, as high as the screen's shape makes it.
    assert.deepEqual(portrait.screen, [720, Math.round((720 * 1688) / 780)]);
    assert.deepEqual(await capped.evaluate(() => [canvas.width, canvas.height]), portrait.screen);
    await capped.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
    const landscape = await waitForState(capped, (s) => s.screen[0] > s.screen[1], 'the turn to landscape');
    // The same share of the full resolution.
    assert.ok(Math.abs(landscape.screen[0] - 1558) <= 1 && Math.abs(landscape.screen[1] - 720) <= 1, JSON.stringify(landscape));
    await capped.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
    await screenshot(capped, '12-landscape-720p');
  } finally {
    await capped.close();
  }
});

test('with ?cap=none the canvas draws every pixel, whatever cap the saved game holds', async () => {
  const native = await (await browser.newContext(PHONE)).newPage();
  try {
    await native.goto(`${server.address}?testhook=1&cap=none`);
    // A first launch: the saved game's cap is the first-run 720p, which the loader applies first.
    const shown = await readyAfterChoosingLanguage(native, 'the game without a cap');
    assert.deepEqual(shown.screen, [780, 1688]);
    assert.equal(shown.resolutionShare, 1);
  } finally {
    await native.close();
  }
});

test('the page logged no errors', () => {
  assert.deepEqual(consoleErrors, []);
});

test("the browser's back stays in the game: it is the game's back key", async () => {
  await page.goto(`${server.address}build.json`);
  await page.goto(`${server.address}?testhook=1`);
  const before = await waitForState(page, ready, 'the game');
  const address = page.url();
  // Twice: the page's own history entry is put back after each press.
  for (const press of [1, 2]) {
    await page.evaluate(() => history.back());
    await waitForState(page, (s) => s.backPresses === press, `back press ${press} to reach the game`);
    await page.waitForTimeout(500);
    assert.equal(page.url(), address);
    const after = await waitForState(page, ready, `the game after back press ${press}`);
    assert.equal(after.level, before.level);
    assert.equal(after.paused, false);
    assert.equal(after.currentScreen, 'gameplay');
  }
});
