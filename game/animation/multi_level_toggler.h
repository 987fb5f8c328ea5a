// The toggler of machines that travel through several levels (lifts, platforms): it moves between a
// first and a second level one step at a time, as one eased motion over the whole distance, reports
// the start, every update and the end of each step, lets the owner refuse a step (the move then stops
// for good) or hold at a level, and can be reversed at any moment.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace game::animation {

class MultiLevelToggler {
 public:
  using OnStartedEvent = std::function<void(bool isActivatingFirst)>;
  using OnLevelStartedEvent = std::function<bool(bool isActivatingFirst, int firstLevel, int secondLevel)>;
  using OnLevelUpdateEvent =
      std::function<void(float progress, bool isActivatingFirst, int firstLevel, int secondLevel)>;
  using OnLevelFinishedEvent = std::function<void(bool isActivatingFirst, int level)>;
  using CanFinishLevelEvent = std::function<bool()>;
  using OnFinishedEvent = std::function<void(bool isFirstActive)>;

  MultiLevelToggler() = default;
  // The running routine points back at the toggler, so it stays where it was made.
  MultiLevelToggler(const MultiLevelToggler&) = delete;
  MultiLevelToggler& operator=(const MultiLevelToggler&) = delete;
  virtual ~MultiLevelToggler();

  int firstToggleLevel = 0;
  int secondToggleLevel = 1;
  // Seconds per level step towards each end.
  float firstToggleDuration = 0.2f;
  float secondToggleDuration = 0.1f;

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
  void SetFirst();
  void SetSecond();
  void SetState(bool shouldActivateFirst);
  void ToggleState();

  // The target while a move runs, the settled state otherwise.
  bool IsFirstActive() const { return _isWorking ? _isFirstActivating : _isFirstActive; }
  bool IsSecondActive() const { return !IsFirstActive(); }
  bool IsTogglingState() const { return _isWorking; }
  // The last level reached.
  int GetCurrentLevel() const { return _currentLevel; }

 protected:
  engine::scene::Object* GetParent() const { return _parent.Get(); }

  virtual void OnStarted(bool isActivatingFirst);
  virtual bool OnLevelStarted(bool isActivatingFirst, int firstLevel, int secondLevel);
  virtual void OnLevelUpdate(float progress, bool isActivatingFirst, int firstLevel, int secondLevel);
  virtual void OnLevelFinished(bool isActivatingFirst, int level);
  virtual void OnFinished(bool isFirstActive);

 private:
  void StartWork();
  engine::time::Routine Toggle();
  float ElapsedTime() const;

  engine::WeakRef<engine::scene::Object> _parent;
  std::vector<OnStartedEvent> _onStarted;
  std::vector<OnLevelStartedEvent> _onLevelStarted;
  std::vector<OnLevelUpdateEvent> _onLevelUpdate;
  std::vector<OnLevelFinishedEvent> _onLevelFinished;
  CanFinishLevelEvent _canFinishLevel;
  std::vector<OnFinishedEvent> _onFinished;
  float _firstToggleSpeed = 1.0f;
  float _secondToggleSpeed = 1.0f;
  float _intervalProgress = 1.0f;
  bool _isFirstActive = true;
  bool _isFirstActivating = false;
  bool _isWorking = false;
  bool _useFixedTime = false;
  bool _useUnscaledTime = false;
  int _currentLevel = 0;
  int _levelsCount = 1;
  engine::time::RoutineHandle _routine;
};

}  // namespace game::animation
