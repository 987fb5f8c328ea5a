// What the game's two togglers share: settling in a first or a second state, being asked for one or
// the other (a running move takes a new target from wherever it is), the owner whose routine runs the
// move and the clock it runs on (frames or fixed steps, scaled or real time). GenericToggler moves in
// one step between the two, MultiLevelToggler through a number of levels; each runs its own move.
#pragma once

#include "engine/core/lifetime.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace game::animation {

class TogglerBase {
 public:
  TogglerBase() = default;
  // The running routine points back at the toggler, so it stays where it was made.
  TogglerBase(const TogglerBase&) = delete;
  TogglerBase& operator=(const TogglerBase&) = delete;
  // Stops a running move (the owner lives on). Never destroy a toggler from one of its own callbacks.
  virtual ~TogglerBase();

  // Seconds of a move towards each state (per level step for MultiLevelToggler).
  float firstToggleDuration = 0.2f;
  float secondToggleDuration = 0.1f;

  void SetFirst() { SetState(true); }
  void SetSecond() { SetState(false); }
  void SetState(bool shouldActivateFirst);
  void ToggleState();

  // The target while a move runs, the settled state otherwise.
  bool IsFirstActive() const { return _isWorking ? _isFirstActivating : _isFirstActive; }
  bool IsSecondActive() const { return !IsFirstActive(); }
  bool IsTogglingState() const { return _isWorking; }

 protected:
  // The owner while it exists.
  engine::scene::Object* GetParent() const { return _parent.Get(); }
  void SetOwner(engine::scene::Object& parent, bool useUnscaledTime);
  // Starts the move towards `_isFirstActivating`, unless one runs already (it picks the target up).
  virtual void StartWork() = 0;
  // The time step of the clock the toggler runs on; nothing without an owner.
  float ElapsedTime() const;

  bool _isFirstActive = true;
  bool _isFirstActivating = false;
  bool _isWorking = false;
  bool _useFixedTime = false;
  bool _useUnscaledTime = false;
  engine::time::RoutineHandle _routine;

 private:
  engine::WeakRef<engine::scene::Object> _parent;
};

}  // namespace game::animation
