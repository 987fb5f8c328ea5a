// Cloud saves in a phone's browser, against the WebDAV server the native tests use (tests/tools/
// webdav_server.py) on another loopback port, with the CORS headers a page of another origin needs: a
// player five levels in signs in from the options' sign-in dialog by touch and typing, and the cloud copy
// arrives on the server; a second phone (its own browser storage: another data folder) signs in to the
// same account and receives that progress.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { PHONE, REPOSITORY, openPhone, putStoredFile, ready, screenshot, state, storedFiles, tapWidget, waitForState } from './harness.mjs';

const USER = 'zimbor-player';
const PASSWORD = 'app-password-7Qz';

let phone;
let dav;
let folder;

// The WebDAV server in a fresh folder; resolves with its address once it listens.
async function startWebDav() {
  folder = mkdtempSync(join(tmpdir(), 'zimbor-web-dav-'));
  writeFileSync(join(folder, 'password'), PASSWORD);
  const child = spawn(
    'python3',
    [join(REPOSITORY, 'tests/tools/webdav_server.py'), '--root', join(folder, 'files'), '--user', USER,
      '--password-file', join(folder, 'password'), '--cors'],
    { stdio: ['ignore', 'pipe', 'inherit'] },
  );
  process.on('exit', () => child.kill());
  const port = await new Promise((resolvePort, reject) => {
    const timer = setTimeout(() => reject(new Error('the WebDAV server did not start')), 10000);
    child.stdout.on('data', (chunk) => {
      const found = String(chunk).match(/port (\d+)/);
      if (found) {
        clearTimeout(timer);
        resolvePort(Number(found[1]));
      }
    });
    child.on('exit', (code) => reject(new Error(`the WebDAV server stopped with ${code}`)));
  });
  return { address: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

before(async () => {
  dav = await startWebDav();
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
  dav?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const settled = (screen) => (s) => s.currentScreen === screen && s.widgets.length > 0;

// Taps an empty entry of the dialog and types into it once the page's field is the entry's (the field
// empties and takes the entry's kind when the entry takes the keyboard).
async function typeInto(page, cdp, entry, type, text) {
  await tapWidget(page, cdp, entry);
  await page.waitForFunction(
    (wanted) => {
      const field = document.getElementById('text-entry');
      return field.type === wanted && field.value === '' && document.activeElement === field;
    },
    type,
    { timeout: 15000 },
  );
  await page.keyboard.type(text);
}

// From the level in play to a signed-in game, through the options and the sign-in dialog, by touch and
// the page's own text field (the one a phone's keyboard types into).
async function signIn(page, cdp, name) {
  await tapWidget(page, cdp, 'optionsButton');
  await waitForState(page, settled('options'), `${name}: the options`);
  await tapWidget(page, cdp, 'advancedButton');
  await tapWidget(page, cdp, 'signInButton');
  await waitForState(page, (s) => s.currentScreen === 'signIn' && s.textInput, `${name}: the sign-in dialog with the keyboard`);
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'text-entry');
  await page.keyboard.type(dav.address);
  await typeInto(page, cdp, 'userText', 'text', USER);
  // A password goes through a password field: the keyboard keeps it out of its suggestions.
  await typeInto(page, cdp, 'passwordText', 'password', PASSWORD);
  await screenshot(page, `cloud-${name}-sign-in`);
  await tapWidget(page, cdp, 'okButton');
  return waitForState(page, (s) => s.signedIn && s.currentScreen === 'options' && !s.cloudBusy, `${name}: signed in`, 60000);
}

test('a player signs in from the dialog and the cloud copy arrives on the server', async () => {
  const { page, server, cdp } = phone;
  // The progress of a player who finished 001 to 005, as the first web build kept it.
  await page.goto(`${server.address}build.json`);
  await putStoredFile(page, 'web-progress.json', JSON.stringify({ level: '006', finished: ['001', '002', '003', '004', '005'] }));
  phone.consoleErrors.length = 0;
  await page.goto(`${server.address}?testhook=1`);
  const start = await waitForState(page, ready, 'the game at 006');
  assert.ok(start.storyRecords >= 5, JSON.stringify(start));
  const signedIn = await signIn(page, cdp, 'first');
  assert.equal(signedIn.signInChoice, true);
  assert.ok(existsSync(join(folder, 'files/Zimbor/zimbor.sav')), 'the cloud copy is on the server');
  // The account lives in the page's own storage, beside the save.
  await waitForState(page, (s) => !s.saving, 'the storage written');
  assert.ok((await storedFiles(page)).includes('account.dat'));
});

test('a second phone signs in to the same account and receives the progress', async () => {
  const context = await phone.browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') phone.consoleErrors.push(`second phone: ${message.text()}`);
    });
    page.on('pageerror', (error) => phone.consoleErrors.push(`second phone: ${error.message}`));
    const cdp = await context.newCDPSession(page);
    await page.goto(`${phone.server.address}?testhook=1`);
    const first = await waitForState(page, (s) => ready(s) || s.currentScreen === 'languages', 'the second phone started');
    if (!ready(first)) {
      await tapWidget(page, cdp, 'englishButton');
      await waitForState(page, ready, 'the second phone at its first level');
    }
    assert.equal((await state(page)).storyRecords, 0);
    const signedIn = await signIn(page, cdp, 'second');
    assert.ok(signedIn.storyRecords >= 5, `the progress came down: ${JSON.stringify(signedIn.storyRecords)}`);
  } finally {
    await context.close();
  }
});

test('the pages logged no errors', () => {
  // WebDAV answers a few questions with a status the browser notes as a failed load: 404 (the game's
  // folder or cloud copy is not there yet), 405 (the folder is there already) and 412 (another device
  // wrote first). The game expects those; anything else is an error.
  const webDavAnswer = /^Failed to load resource: the server responded with a status of (404|405|412) /;
  assert.deepEqual(phone.consoleErrors.filter((text) => !webDavAnswer.test(text.replace(/^second phone: /, ''))), []);
});
