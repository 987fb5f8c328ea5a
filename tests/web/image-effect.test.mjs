// The image effect in a phone's browser: level 016, the chapter's finale, is seen in its morning light.
// The camera's picture goes through the Daybreak effect (one more draw), at full strength once it has
// faded in, and the screenshot shows it: the sky above the board glows warm well past what the level's
// own gradient gives there, where 015, without the effect, shows the plain gradient.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, ready, screenshot, waitForState } from './harness.mjs';

let phone;
let server;
let page;
let consoleErrors;

before(async () => {
  phone = await openPhone();
  ({ server, page, consoleErrors } = phone);
});

after(async () => {
  await phone?.close();
});

// How much brighter the sky is a little right of the middle, under the effect's sun, than the level's
// gradient alone would be there (read along the same rows near both side edges, where only the sky
// is), and how much the picture's brightness varies at all; from a screenshot of the page, in 0 to 1.
async function measureGlow(png) {
  return page.evaluate(async (base64) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${base64}`;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, canvas.width, canvas.height);
    const luminance = (x, y) => {
      const at = (Math.round(y) * width + Math.round(x)) * 4;
      return (0.2126 * data[at] + 0.7152 * data[at + 1] + 0.0722 * data[at + 2]) / 255;
    };
    const mean = (x0, x1, y0, y1) => {
      let sum = 0;
      let count = 0;
      for (let y = y0; y <= y1; y += 1) {
        for (let x = x0; x <= x1; x += 1) {
          sum += luminance(x, y);
          count += 1;
        }
      }
      return sum / count;
    };
    const row = Math.round(height * 0.3);
    const box = Math.round(width * 0.02);
    const sunX = Math.round(width * 0.6);
    const left = mean(Math.round(width * 0.03), Math.round(width * 0.07), row - box, row + box);
    const right = mean(Math.round(width * 0.93), Math.round(width * 0.97), row - box, row + box);
    const under = mean(sunX - box, sunX + box, row - box, row + box);
    const gradient = left + ((right - left) * (0.6 - 0.05)) / 0.9;
    let sum = 0;
    let squares = 0;
    let count = 0;
    for (let y = 0; y < height; y += 8) {
      for (let x = 0; x < width; x += 8) {
        const value = luminance(x, y);
        sum += value;
        squares += value * value;
        count += 1;
      }
    }
    const average = sum / count;
    return { glow: under - gradient, spread: Math.sqrt(Math.max(squares / count - average * average, 0)) };
  }, png.toString('base64'));
}

async function showLevel(unit) {
  await page.goto(`${server.address}?testhook=1&level=${unit}`);
  await waitForState(page, ready, `the level ${unit}`);
  await page.waitForFunction(() => window.zimborTestHook.loaderGone(), null, { timeout: 10000 });
}

test("the chapter's finale is drawn through its morning light, and the picture shows it", async () => {
  await showLevel('016');
  await waitForState(page, (s) => s.imageEffect === 'Daybreak' && s.imageEffectStrength >= 1,
    'the morning light at full strength');
  await screenshot(page, '50-daybreak');
  const measured = await measureGlow(await page.screenshot());
  assert.ok(measured.spread > 0.03, `a flat picture: ${JSON.stringify(measured)}`);
  assert.ok(measured.glow > 0.04, `no morning light over the board: ${JSON.stringify(measured)}`);

  await showLevel('015');
  const plain = await waitForState(page, (s) => s.framesDrawn > 0, 'the level 015 drawn');
  assert.equal(plain.imageEffect, '');
  await screenshot(page, '51-no-daybreak');
  const unlit = await measureGlow(await page.screenshot());
  assert.ok(Math.abs(unlit.glow) < 0.02, `a glow without the effect: ${JSON.stringify(unlit)}`);
  assert.ok(measured.glow > unlit.glow + 0.04, JSON.stringify({ measured, unlit }));
});

test('the pages logged no errors', () => {
  assert.deepEqual(consoleErrors, []);
});
