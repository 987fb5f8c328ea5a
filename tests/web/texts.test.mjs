// Zimbor's words in the page: a scripted run of level 001 in Polish (?script=…&language=Polish, nothing
// drawn or saved) tells the level's story in Polish with its speakers and, once the story is tapped
// away and the level played, shows a Polish remark from the list of its event — read through the
// page's read-only test hook, as zimbor-cli play reports them natively.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { REPOSITORY, languageText, openPhone, solutionOf, waitForState } from './harness.mjs';

let phone;

before(async () => {
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
});

// Every line of a list key (the remarks of one event) in that language.
function languageList(language, key) {
  const text = readFileSync(join(REPOSITORY, 'content/languages', `${language}.lang`), 'utf8');
  return text
    .split('\n')
    .filter((line) => line.indexOf('=') > 0 && line.slice(0, line.indexOf('=')).trim() === key)
    .map((line) => line.slice(line.indexOf('=') + 1).trim());
}

test('a scripted run in Polish tells the story and makes a remark in Polish', async () => {
  const { page, server, consoleErrors } = phone;
  // Wait past the story's grace period, tap it away, then play the level to its end.
  const script = `...[storyPanel]${solutionOf('001').join('')}`;
  const query = new URLSearchParams({ testhook: '1', level: '001', script, language: 'Polish' });
  await page.goto(`${server.address}?${query}`);
  const { scripted } = await waitForState(page, (s) => s.scripted, 'the scripted run of 001');
  assert.equal(scripted.error, undefined, JSON.stringify(scripted));
  assert.equal(scripted.completed, true);
  assert.ok(scripted.story.length >= 1, JSON.stringify(scripted.story));
  assert.deepEqual(scripted.story[0], { speaker: 'DialogZimbor2', text: languageText('Polish', 'story.1') });
  assert.ok(scripted.remarks.length >= 1, JSON.stringify(scripted));
  const remark = scripted.remarks[0];
  assert.ok(languageList('Polish', remark.key).includes(remark.text), JSON.stringify(remark));
  assert.deepEqual(consoleErrors, []);
});
