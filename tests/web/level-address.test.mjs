// The developer's way into the page: ?level=samples/NAME or ?level=UNIT plays that level on the game's
// level cycle, with no loader of the game's own and nothing saved — the player's saved game is neither
// written nor read, and the page without ?level= is still a first launch on level 001.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  openPhone,
  playMoves,
  ready,
  screenshot,
  solutionOf,
  storedFiles,
  tapWidget,
  waitForState,
} from './harness.mjs';

let phone;
let server;
let page;
let cdp;
let consoleErrors;

before(async () => {
  phone = await openPhone();
  ({ server, page, cdp, consoleErrors } = phone);
});

after(async () => {
  await phone?.close();
});

test('a sample named in the address plays as the first story level and saves nothing', async () => {
  const sample = 'samples/buttons';
  await page.goto(`${server.address}?testhook=1&level=${sample}`);
  const shown = await waitForState(page, ready, `the sample ${sample}`);
  assert.equal(shown.mode, 'level');
  assert.equal(shown.level, sample);
  assert.equal(shown.unit, '001');
  assert.equal(shown.loading, false);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
  await screenshot(page, '30-level-address');
  await playMoves(page, cdp, solutionOf(sample));
  // The level cycle goes on to another story level (with nothing recorded, past the story's opening).
  const next = await waitForState(page, (s) => ready(s) && s.level !== sample, 'the next level');
  assert.match(next.level, /^\d{3}$/);
  assert.equal(next.levelsFinished, 1);
  assert.equal(next.saved, false);
  assert.deepEqual(await storedFiles(page), []);
});

test('a level unit named in the address starts there', async () => {
  await page.goto(`${server.address}?testhook=1&level=003`);
  const shown = await waitForState(page, ready, 'the level 003');
  assert.equal(shown.mode, 'level');
  assert.equal(shown.level, '003');
  assert.equal(shown.saved, false);
});

test('without ?level= the player still starts on a first launch at 001, after choosing a language', async () => {
  await page.goto(`${server.address}?testhook=1`);
  await waitForState(page, (s) => s.currentScreen === 'languages', 'the language choice');
  await tapWidget(page, cdp, 'englishButton');
  const shown = await waitForState(page, ready, 'the first level');
  assert.equal(shown.mode, 'player');
  assert.equal(shown.level, '001');
  assert.equal(shown.levelsFinished, 0);
});

test('the pages logged no errors', () => {
  assert.deepEqual(consoleErrors, []);
});
