// A browser without WebGL 2 (older phones): the loading screen stays and says why the game cannot start,
// rather than hanging on a full progress bar.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { PHONE, findChromium, screenshot, startServer } from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await chromium.launch({ executablePath: findChromium(), args: ['--disable-3d-apis', '--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('without WebGL 2 the loading screen says why the game cannot start', async () => {
  const page = await (await browser.newContext(PHONE)).newPage();
  await page.goto(`${server.address}?testhook=1`);
  await page.waitForFunction(() => document.getElementById('message').textContent.length > 0, null, { timeout: 15000 });
  assert.match(await page.textContent('#message'), /^Zimbor cannot start: this browser has no WebGL 2/);
  assert.equal(await page.evaluate(() => window.zimborTestHook.loaderGone()), false);
  // Past the loading screen's fade-in.
  await page.waitForTimeout(800);
  await screenshot(page, '20-no-webgl');
});
