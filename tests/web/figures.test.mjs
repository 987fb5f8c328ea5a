// What a phone pays for the game, measured in one run and printed as "name: value unit" lines, each
// failing past its limit: the bytes of a first visit as served (compressed), frames over 50 ms (the
// browser's long-task threshold) from navigation to the first interactive frame and over level 001
// played, and how much later than its own animation the start lets the player play.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, playMoves, ready, solutionOf, state, waitForState } from './harness.mjs';

// A phone held sideways, as the game is framed for: 844 × 390 CSS pixels at a pixel ratio of 3.
const LANDSCAPE_PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LIMITS = { web_first_visit_kb: 600, web_long_frames: 0, web_start_overhead_ms: 300 };
const LONG_FRAME_MS = 50;

let phone;

function report(name, value, unit) {
  console.log(`${name}: ${Number.isInteger(value) ? value : value.toFixed(1)} ${unit}`);
}

before(async () => {
  phone = await openPhone(LANDSCAPE_PHONE);
  // Frames over the threshold, from the very start of the page.
  await phone.page.addInitScript((threshold) => {
    window.zimborLongFrames = [];
    const type = PerformanceObserver.supportedEntryTypes.includes('long-animation-frame') ? 'long-animation-frame' : 'longtask';
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.duration > threshold) window.zimborLongFrames.push({
            start: Math.round(entry.startTime),
            duration: Math.round(entry.duration),
            blocking: Math.round(entry.blockingDuration || 0),
            render: entry.renderStart ? Math.round(entry.startTime + entry.duration - entry.renderStart) : undefined,
            scripts: (entry.scripts || []).map((script) => `${script.invoker} ${Math.round(script.duration)} ms`),
          });
      }
    }).observe({ type, buffered: true });
  }, LONG_FRAME_MS);
});

after(async () => {
  await phone?.close();
});

test('a first visit starts within its animation, downloads once and compressed, and never drops a frame', async () => {
  const { page, cdp, server } = phone;
  await page.goto(`${server.address}?testhook=1`);
  const shown = await waitForState(page, (s) => ready(s) && s.firstInteractiveMs >= 0, 'the first level', 60000);
  assert.equal(shown.level, '001');
  // The start's own animation runs on the game's unscaled clock, which follows the page's: whatever the
  // page's clock shows beyond it is downloading, starting and frames the game had to cut short.
  const overhead = shown.firstInteractiveMs - shown.firstInteractiveGameSeconds * 1000;
  report('web_start_overhead_ms', overhead, 'ms');

  // Offline play is in place once the service worker runs: what it kept came from what the page fetched.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  const firstVisitBytes = server.served.reduce((sum, response) => sum + response.bytes, 0);
  report('web_first_visit_kb', firstVisitBytes / 1024, 'KB');
  const fetched = new Map();
  for (const response of server.served) fetched.set(response.path, (fetched.get(response.path) || 0) + 1);

  await playMoves(page, cdp, solutionOf('001'));
  await waitForState(page, (s) => ready(s) && s.level === '002', 'level 002');
  const longFrames = await page.evaluate(() => window.zimborLongFrames);
  report('web_long_frames', longFrames.length, 'frames');

  assert.ok(longFrames.length <= LIMITS.web_long_frames, `frames over ${LONG_FRAME_MS} ms: ${JSON.stringify(longFrames)}`);
  assert.ok(overhead <= LIMITS.web_start_overhead_ms, `the start took ${overhead} ms beyond its animation`);
  assert.ok(firstVisitBytes / 1024 <= LIMITS.web_first_visit_kb, JSON.stringify(server.served));
  for (const [path, count] of fetched) assert.equal(count, 1, `${path} was fetched ${count} times: ${JSON.stringify(server.served)}`);
});
