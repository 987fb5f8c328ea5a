// A player of the first web build comes back: its progress file ("/web-progress.json" in the page's
// IndexedDB) becomes the saved game on the first start, the game resumes after the levels finished
// there, and the old file is gone from IndexedDB.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  openPhone,
  putStoredFile,
  ready,
  screenshot,
  storedFiles,
  waitForState,
} from './harness.mjs';

let phone;
let server;
let page;

before(async () => {
  phone = await openPhone();
  ({ server, page } = phone);
});

after(async () => {
  await phone?.close();
});

test("the first web build's progress carries over into the saved game, once", async () => {
  // A page of the site where the game does not run, to leave the file as the first build did.
  await page.goto(`${server.address}build.json`);
  await putStoredFile(page, 'web-progress.json', JSON.stringify({ level: '004', finished: ['001', '002', '003', '005'] }));
  assert.deepEqual(await storedFiles(page), ['web-progress.json']);

  await page.goto(`${server.address}?testhook=1`);
  // 001 to 003 in a run; 005 lies past the gap.
  const resumed = await waitForState(page, ready, 'the game after the carry-over');
  assert.equal(resumed.mode, 'player');
  assert.equal(resumed.level, '004');
  assert.equal(resumed.levelsFinished, 3);
  assert.equal(resumed.saved, true);
  assert.equal(resumed.legacyProgress, false);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
  await screenshot(page, '40-carried-over');
  await waitForState(page, (s) => !s.saving && s.saves > 0, 'the saved game to reach IndexedDB');
  const files = await storedFiles(page);
  assert.ok(files.includes('save.dat'), JSON.stringify(files));
  assert.ok(!files.includes('web-progress.json'), JSON.stringify(files));

  // The next visit reads the saved game alone.
  await page.reload();
  const again = await waitForState(page, ready, 'the game after a reload');
  assert.equal(again.level, '004');
  assert.equal(again.levelsFinished, 3);
});
