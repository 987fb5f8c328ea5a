#include "game/animation/generic_toggler.h"

#include <cmath>
#include <limits>

#include "engine/scene/scene.h"

namespace game::animation {

namespace {

// A zero duration means an instant move: it ends at its first time step.
float SpeedOf(float duration) {
  return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

}  // namespace

void GenericToggler::Setup(engine::scene::Object& parent, bool useUnscaledTime) {
  SetOwner(parent, useUnscaledTime);
  _firstToggleSpeed = SpeedOf(firstToggleDuration);
  _secondToggleSpeed = SpeedOf(secondToggleDuration);
  OnSetup(parent);
}

void GenericToggler::SetupFixed(engine::scene::Object& parent, bool useUnscaledTime) {
  _useFixedTime = true;
  Setup(parent, useUnscaledTime);
}

void GenericToggler::SetInitialState(bool firstActive) {
  if (_isWorking) return;
  _isFirstActive = firstActive;
  // Without an owner there is nothing to show the state on.
  engine::scene::Object* parent = GetParent();
  if (!parent) return;
  OnStarted(*parent, firstActive);
  OnFinished(*parent, firstActive);
}

void GenericToggler::OnSetup(engine::scene::Object& /*parent*/) {}

void GenericToggler::OnStarted(engine::scene::Object& /*parent*/, bool isActivatingFirst) {
  _onStarted.Invoke(isActivatingFirst);
}

void GenericToggler::OnUpdate(engine::scene::Object& /*parent*/, float progress, bool isActivatingFirst) {
  _onUpdate.Invoke(progress, isActivatingFirst);
}

void GenericToggler::OnFinished(engine::scene::Object& /*parent*/, bool isFirstActive) {
  _onFinished.Invoke(isFirstActive);
}

void GenericToggler::StartWork() {
  // A running move picks the new target up by itself: no second routine, no second OnStarted.
  engine::scene::Object* parent = GetParent();
  if (!parent || _isWorking) return;
  OnStarted(*parent, _isFirstActivating);
  _routine = parent->StartRoutine(Toggle());
}

bool GenericToggler::CanFinish() const {
  bool answer = true;
  // Every registered callback is asked; the last one's answer counts.
  for (const CanFinishEvent& canFinish : std::vector<CanFinishEvent>(_canFinish)) answer = canFinish();
  return answer;
}

engine::time::Routine GenericToggler::Toggle() {
  _isWorking = true;
  float progress = _isFirstActivating ? 1.0f : 0.0f;
  while (true) {
    // The target is read afresh at every step, so a reversal takes effect from the current progress.
    const bool towardsFirst = _isFirstActivating;
    if (towardsFirst ? progress <= 0.0f : progress >= 1.0f) break;
    engine::scene::Object* parent = GetParent();
    if (!parent) co_return;
    OnUpdate(*parent, progress, towardsFirst);
    if (_useFixedTime) {
      co_await engine::time::NextFixedStep{};
    } else {
      co_await engine::time::NextFrame{};
    }
    parent = GetParent();
    if (!parent) co_return;
    const float speed = _isFirstActivating ? _firstToggleSpeed : _secondToggleSpeed;
    if (std::isinf(speed)) {
      // Even a paused frame ends an instant move (and infinity times zero would be no number at all).
      progress = _isFirstActivating ? 0.0f : 1.0f;
    } else {
      progress += ElapsedTime() * (_isFirstActivating ? -speed : speed);
    }
  }
  // The bound is reached: hold the end until the owner allows it; the progress stays where it is.
  while (!CanFinish()) {
    if (_useFixedTime) {
      co_await engine::time::NextFixedStep{};
    } else {
      co_await engine::time::NextFrame{};
    }
  }
  engine::scene::Object* parent = GetParent();
  if (!parent) co_return;
  _isWorking = false;
  _isFirstActive = _isFirstActivating;
  OnFinished(*parent, _isFirstActive);
}

}  // namespace game::animation
