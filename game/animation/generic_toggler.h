// The two-state timed animation driver behind almost every visual or audible change in the game. It
// settles in a first or a second state and moves a progress value between them (0 = first, 1 = second)
// in a timed routine on its owning object; a move can be reversed from wherever it is, its end can be
// held until the owner allows it, and start, every step and the end reach overridable hooks and callbacks.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/toggler_base.h"

namespace game::animation {

class GenericToggler : public TogglerBase {
 public:
  using OnStartedEvent = std::function<void(bool isActivatingFirst)>;
  using OnUpdateEvent = std::function<void(float progress, bool isActivatingFirst)>;
  using CanFinishEvent = std::function<bool()>;
  using OnFinishedEvent = std::function<void(bool isFirstActive)>;

  // Takes the owner and the clock to run on; the durations must be set before.
  void Setup(engine::scene::Object& parent, bool useUnscaledTime);
  // The same, stepping after every fixed physics step instead of every frame.
  void SetupFixed(engine::scene::Object& parent, bool useUnscaledTime);

  // Each call adds one callback; with several can-finish callbacks the last one added answers.
  void SetOnStarted(OnStartedEvent callback) { _onStarted.Add(std::move(callback)); }
  void SetOnUpdate(OnUpdateEvent callback) { _onUpdate.Add(std::move(callback)); }
  void SetCanFinish(CanFinishEvent callback) { _canFinish.push_back(std::move(callback)); }
  void SetOnFinished(OnFinishedEvent callback) { _onFinished.Add(std::move(callback)); }

  // Jumps to a settled state without animation (OnStarted, then OnFinished); ignored during a move.
  void SetInitialState(bool firstActive);

 protected:
  virtual void OnSetup(engine::scene::Object& parent);
  virtual void OnStarted(engine::scene::Object& parent, bool isActivatingFirst);
  virtual void OnUpdate(engine::scene::Object& parent, float progress, bool isActivatingFirst);
  virtual void OnFinished(engine::scene::Object& parent, bool isFirstActive);

 private:
  void StartWork() override;
  engine::time::Routine Toggle();
  bool CanFinish() const;

  engine::Signal<bool> _onStarted;
  engine::Signal<float, bool> _onUpdate;
  std::vector<CanFinishEvent> _canFinish;
  engine::Signal<bool> _onFinished;
  float _firstToggleSpeed = 1.0f;
  float _secondToggleSpeed = 1.0f;
};

}  // namespace game::animation
