// The conveyor: a belt that slides whatever stands on it (Zimbor, tools, Zimbor with its tool) one cell
// on towards its own Right side as soon as the guests have arrived and the way is clear. Guests that
// come straight off another belt glide on at full speed; a powered belt runs only while powered and
// passes its power along a line of belts.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ConveyorTile : public board::Tile {
 public:
  // The local side the belt carries guests towards.
  static constexpr board::TileDirection CONVEY_DIRECTION = board::TileDirection::Right;
  // Guests that arrived from another belt less than this ago keep their speed.
  static constexpr float CONTINUATION_SECONDS = 0.1f;

  // Authored.
  float conveyDuration = 0.7f;
  // The rollers that turn while the belt runs; made at set-up when none were given.
  std::vector<engine::scene::Object*> rollers;
  float rollersRps = 1.0f;
  bool canBeActivated = false;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // The belt surface that lights with power; made at set-up when none was given.
  engine::scene::Object* belt = nullptr;
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  ConveyorTile();
  ~ConveyorTile() override;

  board::TileDirection GetConveyDirection() const { return _conveyDirection; }
  bool IsConveying() const { return _isWorking; }
  // Always-on, or powered (a belt still lighting up counts as powered).
  bool IsRunning() const;
  // Guests arrived from another belt a moment ago: the next convey keeps full speed.
  void ConveyWillContinue();

  board::Tile::SupportedActivity GetSupportedActivityInDirection(Tile& tile,
                                                                 board::TileDirection tileDirection) override;
  bool CanZimborMove() const override { return !_isWorking && Tile::CanZimborMove(); }
  bool CanZimborGrabTool() const override { return !_isWorking; }
  bool CanZimborEnter(bool willToolBeBelow) override {
    return !_isWorking && Tile::CanZimborEnter(willToolBeBelow);
  }
  bool HasToolToGive() const override { return !_isWorking && Tile::HasToolToGive(); }
  // Running or stopped: a stopped belt holds its guests.
  std::int32_t GetSolverState() const override { return IsRunning() ? 1 : 0; }
  bool IsSettling() const override;

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnZimborEntered() override;
  void OnZimborLeft() override;
  void OnToolEntered() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;
  void OnObservedTileBlocked(Tile& tile) override;
  void OnObservedTileUnblocked(Tile& tile) override;
  void OnObservedTileLevelChanged(Tile& tile) override;

 private:
  Tile* GetOutputTile() { return GetNeighbor(_conveyDirection); }
  bool CanConvey();
  void TryConvey();
  engine::time::Routine Convey();
  void FinishConvey(Tile* destination, bool withZimbor);
  void StartConveyContinuationCheck();
  void DisableConveyContinuation() { _continuedConvey = false; }
  // The rollers turn while the belt carries guests, so an idle belt runs no routine.
  void TurnRollers(float seconds);

  bool _isWorking = false;
  bool _isOutputBlocked = false;
  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  board::TileDirection _conveyDirection = CONVEY_DIRECTION;
  bool _continuedConvey = false;
  bool _finishingZimborConvey = false;
};

}  // namespace game::mechanisms
