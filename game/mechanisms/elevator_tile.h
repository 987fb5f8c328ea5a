// The elevator: a tile that travels straight up and down between two levels, one level step at a time,
// carrying its guests (Zimbor, tools, Zimbor with his tool). Zimbor stepping on sets it moving, or power
// does; it may return to where it started once Zimbor has left, and a power change that comes while a
// guest is stepping on or off waits until the step is over. Its shaft stays put while it travels.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/render/particles.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/animation/multi_level_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ElevatorTile : public board::Tile {
 public:
  enum class ElevatorDirection : int32_t { Up = 0, Down = 1, UpDown = 2 };
  enum class ElevatorMaterialsGroup : int32_t { Elevator = 0, AutoElevator = 1, Blockade = 2 };
  enum class PendingActivityState : int32_t { None = 0, Activating = 1, Deactivating = 2 };

  // Authored.
  // The shaft that stays at the bottom while the tile travels; made at set-up when none was given.
  engine::scene::Object* elevatorBase = nullptr;
  ElevatorDirection elevatorDirection = ElevatorDirection::Up;
  int minElevation = 0;
  int maxElevation = 1;
  float elevationDuration = 0.5f;
  bool canElevateWithZimbor = true;
  bool returnAfterUse = false;
  bool canBeActivated = false;
  bool elevateOnActivation = true;
  bool downStatIsInactive = false;
  ElevatorMaterialsGroup materialsGroup = ElevatorMaterialsGroup::Elevator;
  // The lamp on top that shows power; made at set-up when none was given.
  engine::scene::Object* lamp = nullptr;
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  engine::render::ParticleEmitter* fx = nullptr;

  ElevatorTile();
  ~ElevatorTile() override;

  bool IsTravelling() const { return _elevatorToggler.IsTogglingState(); }
  // The level of the tile's base now.
  int GetElevationLevel() const { return GetBaseTileLevel(); }
  // The lamp is lit, or lighting up.
  bool IsLit() const { return _activityToggler && _activityToggler->IsSecondActive(); }
  PendingActivityState GetPendingActivityState() const { return _pendingActivityState; }

  board::Tile::SupportedActivity GetSupportedActivityInDirection(Tile& tile,
                                                                 board::TileDirection tileDirection) override;
  bool CanZimborMove() const override { return !IsTravelling() && Tile::CanZimborMove(); }
  bool HasToolToGive() const override { return !IsTravelling() && Tile::HasToolToGive(); }
  bool CanZimborEnter(bool willToolBeBelow) override;
  int GetMinimumTileLevelForActivation() const override { return minElevation; }
  int GetMaximumTileLevelForActivation() const override { return tileHeight + maxElevation - 1; }
  // Which end it heads for, and a power change still waiting (its height is kept by the board).
  std::int32_t GetSolverState() const override;
  bool IsSettling() const override;

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnLevelUnload() override;
  void OnZimborEntered() override;
  void OnZimborLeft() override;
  void OnToolEntered() override;
  void OnToolLeft() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  bool CanElevatorMoveToAnotherLevel() const;
  // A tile or a tool fills the cell right above what the elevator would lift one level.
  bool IsBlockedAbove();
  bool ApplyPendingActivityState();
  void ActivateElevator();
  void DeactivateElevator();
  void SetLooks(bool lit);

  void OnElevatorStarted(bool isActivatingFirst);
  bool OnElevatorLevelStarted(bool isActivatingFirst, int firstLevel, int secondLevel);
  void OnElevatorLevelUpdate(float progress, int firstLevel, int secondLevel);
  void OnElevatorLevelFinished(bool isActivatingFirst, int level);
  void OnElevatorFinished();

  bool _initialStateDown = true;
  PendingActivityState _pendingActivityState = PendingActivityState::None;
  animation::MultiLevelToggler _elevatorToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _elevatorBaseActivityToggler;
  bool _isTravelling = false;
  bool _holdsLevelSwitch = false;
  // The step under way moves the guests (a step turned back before it began moves nothing).
  bool _isStepPrepared = false;
};

}  // namespace game::mechanisms
