// The toggler of machines that travel through several levels (lifts, platforms): it moves between a
// first and a second level one step at a time, as one eased motion over the whole distance, reports
// the start, every update and the end of each step, lets the owner refuse a step (the move then stops
// for good) or hold at a level, and can be reversed at any moment.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/toggler_base.h"

namespace game::animation {

class MultiLevelToggler : public TogglerBase {
 public:
  using OnStartedEvent = std::function<void(bool isActivatingFirst)>;
  using OnLevelStartedEvent = std::function<bool(bool isActivatingFirst, int firstLevel, int secondLevel)>;
  using OnLevelUpdateEvent =
      std::function<void(float progress, bool isActivatingFirst, int firstLevel, int secondLevel)>;
  using OnLevelFinishedEvent = std::function<void(bool isActivatingFirst, int level)>;
  using CanFinishLevelEvent = std::function<bool()>;
  using OnFinishedEvent = std::function<void(bool isFirstActive)>;

  int firstToggleLevel = 0;
  int secondToggleLevel = 1;

  void Setup(engine::scene::Object& parent, bool useUnscaledTime);
  // The same, stepping after every fixed physics step instead of every frame.
  void SetupFixed(engine::scene::Object& parent, bool useUnscaledTime);

  // Each call adds a callback; with several level-start callbacks every one is asked and any false
  // stops the move; the last can-finish callback answers.
  void SetOnStarted(OnStartedEvent callback) { _onStarted.push_back(std::move(callback)); }
  void SetOnLevelStarted(OnLevelStartedEvent callback) { _onLevelStarted.push_back(std::move(callback)); }
  void SetOnLevelUpdate(OnLevelUpdateEvent callback) { _onLevelUpdate.push_back(std::move(callback)); }
  void SetOnLevelFinished(OnLevelFinishedEvent callback) { _onLevelFinished.push_back(std::move(callback)); }
  void SetCanFinishLevel(CanFinishLevelEvent callback) { _canFinishLevel = std::move(callback); }
  void SetOnFinished(OnFinishedEvent callback) { _onFinished.push_back(std::move(callback)); }

  // Jumps to an end without animation (OnStarted, then OnFinished); ignored during a move.
  void SetInitialState(bool firstActive);
  // The last level reached.
  int GetCurrentLevel() const { return _currentLevel; }

 protected:
  virtual void OnStarted(bool isActivatingFirst);
  virtual bool OnLevelStarted(bool isActivatingFirst, int firstLevel, int secondLevel);
  virtual void OnLevelUpdate(float progress, bool isActivatingFirst, int firstLevel, int secondLevel);
  virtual void OnLevelFinished(bool isActivatingFirst, int level);
  virtual void OnFinished(bool isFirstActive);

 private:
  void StartWork() override;
  engine::time::Routine Toggle();

  std::vector<OnStartedEvent> _onStarted;
  std::vector<OnLevelStartedEvent> _onLevelStarted;
  std::vector<OnLevelUpdateEvent> _onLevelUpdate;
  std::vector<OnLevelFinishedEvent> _onLevelFinished;
  CanFinishLevelEvent _canFinishLevel;
  std::vector<OnFinishedEvent> _onFinished;
  float _firstToggleSpeed = 1.0f;
  float _secondToggleSpeed = 1.0f;
  float _intervalProgress = 1.0f;
  int _currentLevel = 0;
  int _levelsCount = 1;
};

}  // namespace game::animation
