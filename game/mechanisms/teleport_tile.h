// The teleport: the guest standing on it (Zimbor or a tool) sinks into it while a copy of it rises out
// of the partner teleport onto the partner's output side, where the real guest then stands. Each
// teleport says which guests it takes, may have a number of uses after which it goes dark (and its
// partner with it), and waits while the partner's output is blocked or at the wrong height, trying
// again as soon as that changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/generic_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class TeleportTile : public board::Tile {
 public:
  enum class TeleportType : int32_t { ZimborAndTool = 0, ZimborOnly = 1, ToolOnly = 2 };

  // Every teleport's output side is its own Bottom side.
  static constexpr board::TileDirection TELEPORT_OUTPUT_DIRECTION = board::TileDirection::Bottom;

  // Authored.
  // Guests leave at the partner's output side; traffic both ways needs both to name each other.
  TeleportTile* otherTeleport = nullptr;
  float teleportDuration = 0.7f;
  // As the exit: how many levels above the tile's own surface the guest comes out.
  int32_t teleportOutputTileLevel = 0;
  TeleportType teleportType = TeleportType::ZimborAndTool;
  // The glowing plane whose "_Activity" shows whether the teleport works; may be none.
  engine::scene::Object* teleportPlane = nullptr;
  // Uses left: negative = unlimited, 0 = used up.
  int32_t teleportUseCount = -1;
  float depletionAnimationDuration = 0.4f;
  // Used up, it switches its partner off and uses it up too.
  bool disableOtherTeleport = true;
  // Played as each teleport starts.
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  // Stops as the teleport goes dark; may be none.
  engine::render::ParticleEmitter* fx = nullptr;
  // One mark per use left, the last one goes first; may be empty.
  std::vector<engine::scene::Object*> useMarks;

  TeleportTile();
  ~TeleportTile() override;

  bool IsWorking() const { return _isWorking; }
  bool IsOutputBlocked() const { return _isOutputBlocked; }
  bool IsUsedUp() const { return teleportUseCount == 0; }
  // Switches it off for the rest of the level.
  void DisableTeleport();

  bool CanZimborMove() const override;
  bool CanZimborEnter(bool willToolBeBelow) override;
  // The uses left decide what can still be sent.
  std::int32_t GetSolverState() const override;
  bool IsSettling() const override { return _isWorking; }
  // An impostor still in transit goes with the teleport.
  void OnDestroy() override;

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnZimborEntered() override;
  void OnToolEntered() override;
  void OnObservedTileBlocked(Tile& tile) override;
  void OnObservedTileUnblocked(Tile& tile) override;
  void OnObservedTileLevelChanged(Tile& tile) override;

 private:
  // Where a guest stands on this teleport when it is the exit, and the cell it steps out into.
  glm::vec3 GetTeleportPosition() const;
  glm::vec3 GetOutputPosition() const;
  Tile* GetOutputTile();
  int GetOutputTileLevel() const;

  bool CanBeUsed();
  bool CanSendZimbor();
  bool CanSendTool();
  void TryTeleport();
  engine::time::Routine Teleport(GuestType guest);
  void Finish(GuestType guest, board::Tool* tool, Tile* outputTile);
  void TrySwitchOff();
  void BuildActivityToggler();
  void ShowActivity(float activity);
  void ShowUsesLeft();

  std::unique_ptr<animation::GenericToggler> _activityToggler;
  std::shared_ptr<engine::render::Material> _teleportPlaneMaterial;
  int _teleportPlaneActivityId = -1;
  board::TileDirection _teleportOutputDirection = TELEPORT_OUTPUT_DIRECTION;
  bool _isWorking = false;
  bool _isOutputBlocked = false;
  engine::WeakRef<engine::scene::Object> _impostor;
};

}  // namespace game::mechanisms
