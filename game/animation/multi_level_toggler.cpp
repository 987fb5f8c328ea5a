/*
 * Runs a level-by-level move in one coroutine. Setup derives the speeds and the share of the
 * distance that one level takes, so levels and durations must be set before it. StartWork launches
 * Toggle, which reads the target afresh after each wait, and that is how a reversal takes hold.
 * One raw progress covers the whole distance, is eased, and is then cut into steps for the level
 * hooks.
 */
#include "game/animation/multi_level_toggler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/scene/scene.h"
#include "game/animation/ease.h"

namespace game::animation {

namespace {

// Progress per second: four levels at 0.5 seconds each give 0.25 / 0.5 = 0.5, so the whole move
// takes 2 seconds. A zero or negative duration gives infinity, which Toggle treats as a jump.
float SpeedOf(float duration, float stepShare) {
  return duration > 0.0f ? stepShare / duration : std::numeric_limits<float>::infinity();
}

}  // namespace

void MultiLevelToggler::Setup(engine::scene::Object& parent, bool useUnscaledTime) {
  SetOwner(parent, useUnscaledTime);
  _levelsCount = std::abs(secondToggleLevel - firstToggleLevel);
  // Equal levels would divide by zero here; Toggle then finds no step to make and finishes at
  // once.
  const float share = _levelsCount > 0 ? 1.0f / static_cast<float>(_levelsCount) : 1.0f;
  _firstToggleSpeed = SpeedOf(firstToggleDuration, share);
  _secondToggleSpeed = SpeedOf(secondToggleDuration, share);
  _intervalProgress = share;
  _currentLevel = firstToggleLevel;
}

void MultiLevelToggler::SetupFixed(engine::scene::Object& parent, bool useUnscaledTime) {
  _useFixedTime = true;
  Setup(parent, useUnscaledTime);
}

void MultiLevelToggler::SetInitialState(bool firstActive) {
  if (_isWorking) return;
  _isFirstActive = firstActive;
  _isFirstActivating = firstActive;
  _currentLevel = firstActive ? firstToggleLevel : secondToggleLevel;
  if (!GetParent()) return;
  OnStarted(firstActive);
  OnFinished(firstActive);
}

void MultiLevelToggler::OnStarted(bool isActivatingFirst) {
  // Walks a copy, so a callback can add another without invalidating the loop; the new one is
  // first called next time.
  for (const auto& callback : std::vector(_onStarted)) callback(isActivatingFirst);
}

bool MultiLevelToggler::OnLevelStarted(bool isActivatingFirst, int firstLevel, int secondLevel) {
  bool answer = true;
  // The call stands before && answer, so an earlier refusal does not keep later callbacks from
  // being asked.
  for (const auto& callback : std::vector(_onLevelStarted))
    answer = callback(isActivatingFirst, firstLevel, secondLevel) && answer;
  return answer;
}

void MultiLevelToggler::OnLevelUpdate(float progress, bool isActivatingFirst, int firstLevel,
                                      int secondLevel) {
  for (const auto& callback : std::vector(_onLevelUpdate))
    callback(progress, isActivatingFirst, firstLevel, secondLevel);
}

void MultiLevelToggler::OnLevelFinished(bool isActivatingFirst, int level) {
  _currentLevel = level;
  for (const auto& callback : std::vector(_onLevelFinished)) callback(isActivatingFirst, level);
}

void MultiLevelToggler::OnFinished(bool isFirstActive) {
  for (const auto& callback : std::vector(_onFinished)) callback(isFirstActive);
}

void MultiLevelToggler::StartWork() {
  // A running move picks the new target up by itself.
  engine::scene::Object* parent = GetParent();
  if (!parent || _isWorking) return;
  _routine = parent->StartRoutine(Toggle());
}

engine::time::Routine MultiLevelToggler::Toggle() {
  _isWorking = true;
  OnStarted(_isFirstActivating);
  const auto direction = [this] { return _isFirstActivating ? -1 : 1; };
  // A step spans firstLevel to firstLevel + 1 in both directions. With levels 0 and 3, a move
  // towards the first starts at firstLevel 2, step 2 and raw 1.
  int firstLevel = _isFirstActivating ? secondToggleLevel - 1 : firstToggleLevel;
  int step = _isFirstActivating ? _levelsCount - 1 : 0;
  float raw = _isFirstActivating ? 1.0f : 0.0f;
  while (true) {
    const bool towardsFirst = _isFirstActivating;
    if (towardsFirst ? firstLevel < firstToggleLevel : firstLevel > secondToggleLevel - 1) {
      _isWorking = false;
      _isFirstActive = towardsFirst;
      OnFinished(towardsFirst);
      co_return;
    }
    const int secondLevel = firstLevel + 1;
    // A refused step stops the move where it is, for good.
    if (!OnLevelStarted(towardsFirst, firstLevel, secondLevel)) co_return;
    while (true) {
      const bool first = _isFirstActivating;
      const float eased = Ease::InOutSine(std::clamp(raw, 0.0f, 1.0f));
      const float low = static_cast<float>(step) * _intervalProgress;
      const float high = static_cast<float>(step + 1) * _intervalProgress;
      // raw is tested too because (step + 1) * _intervalProgress can round to just above 1, and
      // the last step would then never end.
      const bool inside = first ? (eased > low && raw > 0.0f) : (eased < high && raw < 1.0f);
      if (!inside) break;
      // With three steps, step 1 begins at 0.333, so an eased 0.5 gives (0.5 - 0.333) * 3 = 0.5 of
      // that step.
      const float progress = std::clamp((eased - low) * static_cast<float>(_levelsCount), 0.0f, 1.0f);
      OnLevelUpdate(progress, first, firstLevel, secondLevel);
      if (_useFixedTime) {
        co_await engine::time::NextFixedStep{};
      } else {
        co_await engine::time::NextFrame{};
      }
      if (!GetParent()) co_return;
      const float speed = _isFirstActivating ? _firstToggleSpeed : _secondToggleSpeed;
      // Infinity times an elapsed time of 0 would be NaN, so raw is set to its end directly.
      if (speed == std::numeric_limits<float>::infinity()) {
        raw = _isFirstActivating ? 0.0f : 1.0f;
      } else {
        raw += ElapsedTime() * static_cast<float>(direction()) * speed;
      }
    }
    OnLevelFinished(_isFirstActivating, _isFirstActivating ? firstLevel : secondLevel);
    // The hold follows OnLevelFinished, is asked again after each wait, and applies to levels on
    // the way as well as to the last.
    while (_canFinishLevel && !_canFinishLevel()) {
      if (_useFixedTime) {
        co_await engine::time::NextFixedStep{};
      } else {
        co_await engine::time::NextFrame{};
      }
      if (!GetParent()) co_return;
    }
    firstLevel += direction();
    step += direction();
  }
}

}  // namespace game::animation
