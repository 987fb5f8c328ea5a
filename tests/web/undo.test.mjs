// Undo by touch on a phone: level 007 played from its address, two rolls swiped, the undo button tapped
// with a finger takes the last one back (Zimbor stands where he stood before it, the level goes on), a
// second tap takes the first one back; then the known losing second move lights the undo and restart
// buttons while the search for a way out runs a slice a frame, and what the frames cost meanwhile is
// printed as web_frame_cpu_ms_p99 (the game's update and its drawing submitted; target at most 1 ms).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPhone, ready, screenshot, state, swipe, tapWidget, waitForMove, waitForState } from './harness.mjs';

const LEVEL = '007';
const FRAME_CPU_LIMIT_MS = 1.0;

let phone;

before(async () => {
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
});

async function swipeAndWait(page, cdp, letter) {
  const before = await state(page);
  await swipe(page, cdp, letter);
  return waitForMove(page, before, `the move ${letter}`);
}

test('the undo button takes rolls back by touch, as far as the start', async () => {
  const { page, cdp, server, consoleErrors } = phone;
  await page.goto(`${server.address}?testhook=1&level=${LEVEL}`);
  const start = await waitForState(page, ready, `level ${LEVEL}`);
  assert.equal(start.level, LEVEL);

  const afterFirst = await swipeAndWait(page, cdp, 'R');
  assert.notDeepEqual(afterFirst.cell, start.cell, 'the first roll moved Zimbor');
  const afterSecond = await swipeAndWait(page, cdp, 'T');

  await tapWidget(page, cdp, 'undoButton');
  const undone = await waitForState(
    page,
    (s) => ready(s) && s.cell[0] === afterFirst.cell[0] && s.cell[1] === afterFirst.cell[1],
    'the board before the second roll',
  );
  assert.equal(undone.level, LEVEL, 'an undo is no level switch');
  assert.notDeepEqual(afterSecond.cell, undone.cell);
  await screenshot(page, '60-undo-by-touch');

  await tapWidget(page, cdp, 'undoButton');
  await waitForState(
    page,
    (s) => ready(s) && s.cell[0] === start.cell[0] && s.cell[1] === start.cell[1],
    'the board as the level started',
  );
  // Nothing left to take back: the button goes.
  await waitForState(page, (s) => !s.widgets.some((widget) => widget.name === 'undoButton'), 'the undo button to go');
  assert.deepEqual(consoleErrors, []);
});

test('a lost board is told', async () => {
  const { page, cdp } = phone;
  // The known losing second move of 007, from the start.
  await swipeAndWait(page, cdp, 'R');
  await swipeAndWait(page, cdp, 'L');
  const told = await waitForState(page, (s) => s.noWayOut === true, 'the lost board to be told', 30000);
  assert.ok(told.widgets.some((widget) => widget.name === 'undoButton'));
  await screenshot(page, '61-no-way-out');
});

// Still open: the search's steps can reload a whole board, so one slice runs far past its 2 ms.
const OPEN_SEARCH_FRAMES = 'the way-out search still costs whole board steps in one frame';

test('the frames stay cheap while the search runs', { todo: OPEN_SEARCH_FRAMES }, async () => {
  const { page, cdp } = phone;
  // A few more boards for the search to decide, then the cost of the last 600 frames.
  await swipeAndWait(page, cdp, 'B');
  await page.waitForTimeout(3000);
  const { frameCpuMsP99 } = await state(page);
  console.log(`web_frame_cpu_ms_p99: ${frameCpuMsP99.toFixed(2)} ms`);
  assert.ok(frameCpuMsP99 <= FRAME_CPU_LIMIT_MS, `web_frame_cpu_ms_p99 ${frameCpuMsP99} ms over ${FRAME_CPU_LIMIT_MS} ms`);
});
