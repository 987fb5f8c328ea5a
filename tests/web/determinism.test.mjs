// The web build ends a scripted run on the same board as the native one: every line of the determinism
// list (tests/data/determinism/golden_hashes.txt, which the native tests hold zimbor-cli to) is played
// by the page headless (?script=MOVES&level=LEVEL, nothing drawn or saved), and the state hash the page
// reports must be the line's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { REPOSITORY, openPhone, waitForState } from './harness.mjs';

const GOLDEN = join(REPOSITORY, 'tests/data/determinism/golden_hashes.txt');

// { level, script, hash } for each line that is not a comment.
function goldenLines() {
  return readFileSync(GOLDEN, 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [level, script, hash] = line.split(/\s+/);
      return { level, script, hash };
    });
}

let phone;

before(async () => {
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
});

test('the list has lines to play', () => {
  assert.ok(goldenLines().length > 0, `no lines in ${GOLDEN}`);
});

for (const { level, script, hash } of goldenLines()) {
  test(`${level} played as ${script} ends on the hash ${hash}`, async () => {
    const { page, server, consoleErrors } = phone;
    const query = new URLSearchParams({ testhook: '1', level, script });
    await page.goto(`${server.address}?${query}`);
    const { scripted } = await waitForState(page, (s) => s.scripted, `the scripted run of ${level}`);
    assert.equal(scripted.error, undefined, JSON.stringify(scripted));
    assert.equal(scripted.level, level);
    assert.equal(scripted.hash, hash, JSON.stringify(scripted.board));
    assert.deepEqual(consoleErrors, []);
  });
}
