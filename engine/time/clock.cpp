#include "engine/time/clock.h"

#include <algorithm>

namespace engine::time {

void Clock::BeginFrame(float realSeconds) {
  const float real = std::clamp(realSeconds, 0.0f, _maximumDeltaTime);
  ++_frameCount;
  _unscaledDeltaTime = real;
  _unscaledTime += real;
  _deltaTime = real * _timeScale;
  _time += _deltaTime;
  _fixedStepsThisFrame = 0;
  if (_fixedDeltaTime > 0.0f) {
    _fixedAccumulator += _deltaTime;
  } else {
    _fixedAccumulator = 0.0;
  }
}

bool Clock::BeginFixedStep() {
  if (_fixedDeltaTime <= 0.0f) return false;
  // A small tolerance keeps 0.02 s frames from skipping a step through rounding.
  if (_fixedAccumulator + 1e-6 < _fixedDeltaTime) return false;
  // Never more steps than the longest accepted frame needs.
  const int maxSteps = static_cast<int>(_maximumDeltaTime / _fixedDeltaTime) + 1;
  if (_fixedStepsThisFrame >= maxSteps) {
    _fixedAccumulator = 0.0;
    return false;
  }
  ++_fixedStepsThisFrame;
  ++_fixedStepCount;
  _fixedAccumulator -= _fixedDeltaTime;
  _fixedTime += _fixedDeltaTime;
  _inFixedStep = true;
  return true;
}

}  // namespace engine::time
