// A phone held upright, then turned: the level is drawn at the device's full resolution up to the cap
// (the cap on the screen's shorter side) before and after the turn, and a swipe made while the phone
// turns rolls Zimbor the way it started, not the way the turned screen would read the rest of it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, PHONE, readyAfterChoosingLanguage, screenshot, state, SWIPES, swipe, waitForMove } from './harness.mjs';

// The first run's cap: the shorter side at most 720 pixels.
const CAP = 720;

let phone;

before(async () => {
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
});

// The canvas at the full resolution with the shorter side capped, the longer from the screen's shape.
function assertDrawnAtCap(game) {
  const [fullWidth, fullHeight] = game.fullScreen;
  const scale = Math.min(1, CAP / Math.min(fullWidth, fullHeight));
  const expected = [Math.round(fullWidth * scale), Math.round(fullHeight * scale)];
  assert.ok(Math.abs(game.screen[0] - expected[0]) <= 1 && Math.abs(game.screen[1] - expected[1]) <= 1, JSON.stringify(game));
}

test('a level started upright is drawn at the full resolution up to the cap', async () => {
  const { page, server } = phone;
  await page.goto(`${server.address}?testhook=1`);
  const shown = await readyAfterChoosingLanguage(page, 'the first level');
  assert.deepEqual(shown.fullScreen, [PHONE.viewport.width * PHONE.deviceScaleFactor, PHONE.viewport.height * PHONE.deviceScaleFactor]);
  assertDrawnAtCap(shown);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
  await screenshot(page, 'orientation-1-portrait');
});

test('a swipe made while the phone turns rolls the way it started, and the turned level is drawn at the cap', async () => {
  const { page, cdp } = phone;
  const start = await state(page);
  // Two thirds of a swipe towards the top right (screen Top), upright.
  const { width, height } = page.viewportSize();
  const centre = { x: width / 2, y: height / 2 };
  const [dx, dy] = SWIPES.T;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...centre, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', {
    type: 'touchMove',
    touchPoints: [{ x: centre.x + dx * 0.02 * width, y: centre.y + dy * 0.02 * height, id: 1 }],
  });
  await page.waitForTimeout(150);
  // The phone turns under the finger: in the turned screen the finger seems to be far down and left.
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  await page.waitForTimeout(150);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 40, y: PHONE.viewport.width - 40, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const turned = await waitForMove(page, start, 'the swipe made while turning');
  assert.notDeepEqual(turned.cell, start.cell, 'the swipe was lost');
  assertDrawnAtCap(turned);
  await screenshot(page, 'orientation-2-turned-to-landscape');
  // One swipe back (screen Bottom, the opposite diagonal) brings Zimbor back: the turn's swipe went Top.
  await swipe(page, cdp, 'B');
  const back = await waitForMove(page, turned, 'the swipe back');
  assert.deepEqual(back.cell, start.cell, `the swipe during the turn went elsewhere than Top: ${JSON.stringify({ start, turned })}`);
});

test('the page logged no errors', () => {
  assert.deepEqual(phone.consoleErrors, []);
});
