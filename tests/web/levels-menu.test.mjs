// The levels menu in a phone's browser, by touch: a player some way into the story opens it with the
// levels button, steps back with the previous arrow and taps the middle of the screen to play the
// earlier level, with the progress kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, putStoredFile, ready, screenshot, tapWidget, waitForState } from './harness.mjs';

let phone;
let server;
let page;
let cdp;

before(async () => {
  phone = await openPhone();
  ({ server, page, cdp } = phone);
});

after(async () => {
  await phone?.close();
});

test('the levels menu opens by touch and plays an earlier level', async () => {
  // The progress of a player who finished 001 to 005, as the first web build kept it.
  await page.goto(`${server.address}build.json`);
  await putStoredFile(page, 'web-progress.json', JSON.stringify({ level: '006', finished: ['001', '002', '003', '004', '005'] }));
  // The setup page is no page of the game's (the browser misses its icon): only the game's errors count.
  phone.consoleErrors.length = 0;
  await page.goto(`${server.address}?testhook=1`);
  const start = await waitForState(page, ready, 'the game at 006');
  assert.equal(start.level, '006');

  await tapWidget(page, cdp, 'levelsButton');
  await waitForState(page, (s) => s.currentScreen === 'levels', 'the levels menu');
  await tapWidget(page, cdp, 'previousLevelButton');
  await tapWidget(page, cdp, 'previousLevelButton');
  await waitForState(page, (s) => s.level === '004' && !s.switching, 'level 004 behind the menu');
  await screenshot(page, 'levels-menu');
  await tapWidget(page, cdp, 'playLevelButton');
  const played = await waitForState(page, (s) => s.currentScreen === 'gameplay' && ready(s), 'level 004 in play');
  assert.equal(played.level, '004');
  assert.equal(played.levelsFinished, start.levelsFinished);
});

test('the page logged no errors', () => {
  assert.deepEqual(phone.consoleErrors, []);
});
