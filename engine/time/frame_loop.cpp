/*
 * Advances the scene one frame per Tick, moving the clock first so that later phases read this
 * frame's time.
 */
#include "engine/time/frame_loop.h"

#include <cmath>

#include "engine/scene/scene.h"

namespace engine::time {

void FrameLoop::Tick(float realSeconds) {
  Clock& clock = _scene.GetClock();
  clock.BeginFrame(realSeconds);
  _scene.ProcessUnitOperations();
  _scene.StartPendingBehaviours();
  while (clock.BeginFixedStep()) {
    _scene.RunFixedUpdate();
    _scene.GetRoutines().ResumeAfterFixedStep();
    clock.EndFixedStep();
  }
  // Behaviours that became pending during the fixed steps are started before the per-frame hooks
  // run.
  _scene.StartPendingBehaviours();
  _scene.RunUpdate();
  _scene.GetRoutines().ResumeFrame();
  _scene.GetInvokes().Run();
  _scene.RunLateUpdate();
  _scene.FlushDestroyed();
  _scene.RunJobsBetweenFrames(*this);
}

void FrameLoop::RunFrames(int count, float frameSeconds) {
  for (int i = 0; i < count; ++i) Tick(frameSeconds);
}

void FrameLoop::RunSeconds(float seconds, float frameSeconds) {
  // The small subtraction absorbs rounding: a quotient of 60.00001 stays 60 frames, while 2.5
  // still becomes 3.
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
  RunFrames(frames, frameSeconds);
}

}  // namespace engine::time
