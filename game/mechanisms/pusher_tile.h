// The pusher: a tile with an arm that, each time power reaches it, shoves the row of guests standing in
// front of it (Zimbor, tools, Zimbor with its tool) one cell on towards its own Top side. The whole row
// moves at once; it may end at a free tile, or at the board's edge when Zimbor holds his tool out over
// it, never at a wall. After a push the pusher re-arms before it can push again.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::board {
class StaticMaterials;
}

namespace game::mechanisms {

class PusherTile : public board::Tile {
 public:
  // The local side the arm pushes towards.
  static constexpr board::TileDirection PUSH_DIRECTION = board::TileDirection::Top;

  enum class NextTileType : int32_t { None = 0, Empty = 1, Blockade = 2 };

  // Authored.
  // The arm that shoots out; made at set-up when none was given.
  engine::scene::Object* pusherArm = nullptr;
  float pusherArmDistance = 0.5f;
  float pushDuration = 0.5f;
  bool pushOnStart = false;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  PusherTile();
  ~PusherTile() override;

  board::TileDirection GetPushDirection() const { return _pushDirection; }
  bool IsPushing() const { return _isWorking; }
  // Lit and at rest: the next power pulse pushes.
  bool IsReady() const;
  // Starts a push when the pusher is ready and the row in front can move.
  void TryPush();

  board::Tile::SupportedActivity GetSupportedActivityInDirection(Tile& tile,
                                                                 board::TileDirection tileDirection) override;
  // A pusher at rest is always ready again, so it adds nothing to what the board records.
  bool IsSettling() const override;

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  int GetArmTileLevel() const { return GetEffectiveTileLevel() - 1; }
  Tile* FindTileInFront(Tile& currentTile, int armTileLevel, NextTileType& nextTileType);
  bool SetupTilesPushData();
  bool CanPush();
  bool CanNextTileAcceptLastGuest();
  bool AreLastTwoGuestsZimborWithTool() const;
  void PrepareGuestsPush();
  void FinishGuestsPush();
  Tile* GetTileAfter(std::size_t index) const;
  engine::time::Routine Push();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  board::TileDirection _pushDirection = PUSH_DIRECTION;
  glm::vec3 _armBasePosition{0.0f};
  glm::vec3 _pushOffset{0.0f};
  TileList _tilesInFront;
  Tile* _nextTile = nullptr;
  NextTileType _nextTileType = NextTileType::None;
  Tile* _zimborSourceTile = nullptr;
  Tile* _zimborDestinationTile = nullptr;
  Tile* _zimborToolTile = nullptr;
  bool _isWorking = false;
  bool _zimborPushedWithoutTool = false;
};

}  // namespace game::mechanisms
