// The options screen on a phone, by touch: the sound switch turns the game's sound off and on (kept in
// the saved game), and a code typed through the page's own text field, the path the phone's on-screen
// keyboard takes, unlocks every level.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, readyAfterChoosingLanguage, screenshot, state, tapWidget, waitForState } from './harness.mjs';

let phone;
let cdp;

before(async () => {
  phone = await openPhone();
  cdp = phone.cdp;
});

after(async () => {
  await phone?.close();
});

const settled = (screen) => (s) => s.currentScreen === screen && s.widgets.length > 0;

test('the sound switch turns the sound off and on by touch', async () => {
  const { page, server } = phone;
  await page.goto(`${server.address}?testhook=1`);
  await readyAfterChoosingLanguage(page, 'the first level');
  await tapWidget(page, cdp, 'optionsButton');
  await waitForState(page, settled('options'), 'the options screen');
  await tapWidget(page, cdp, 'soundButton');
  await waitForState(page, (s) => s.soundsEnabled === false, 'the sound off');
  await screenshot(page, 'options-1-sound-off');
  await tapWidget(page, cdp, 'soundButton');
  await waitForState(page, (s) => s.soundsEnabled === true, 'the sound on again');
});

test('a code typed through the page field unlocks every level', async () => {
  const { page } = phone;
  await tapWidget(page, cdp, 'advancedButton');
  for (let tap = 0; tap < 5; ++tap) {
    await tapWidget(page, cdp, 'gameVersionButton');
    await page.waitForTimeout(100);
  }
  await waitForState(page, (s) => s.currentScreen === 'cheats' && s.textInput, 'the code dialog with the keyboard');
  // The field the phone's keyboard types into has the focus.
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'text-entry');
  // A slip on a letter the game also plays with (W moves Zimbor) and its correction: both must reach the
  // field, not the game.
  await page.keyboard.type('Free Rw');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('oute');
  await screenshot(page, 'options-2-code');
  const before = await state(page);
  assert.equal(before.storyRecords, 0);
  await tapWidget(page, cdp, 'okButton');
  const after = await waitForState(page, (s) => s.storyRecords > 1 && s.puzzlesRecords > 0, 'every level unlocked');
  assert.equal(after.textInput, false);
  assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'text-entry');
});

test('the page logged no errors', () => {
  assert.deepEqual(phone.consoleErrors, []);
});
