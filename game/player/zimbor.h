// Zimbor, the player cube: one per loaded level. It knows the tile it stands on, the tool it carries
// (where that tool sits and which tile it rests on), takes and leaves tools, tells its move observers,
// and plays its part in the level's start, completion and switching. Tiles read and write it through
// the guest hand-overs.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "game/board/board_layers.h"
#include "game/board/tile_direction.h"
#include "game/board/tool_direction.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {

class IZimborMovementObserver;

class Zimbor : public engine::scene::Behaviour {
 public:
  // The Zimbor of the loaded level, or nullptr.
  static Zimbor* instance;

  // Authored.
  float moveDuration = 0.3f;
  float blockedMoveDuration = 0.15f;
  float blockedMoveAngle = 7.0f;
  float blockedMoveCooldown = 0.3f;
  float firstIdleDuration = 4.0f;
  float repeatedIdleDuration = 8.0f;
  glm::vec3 faceDirection{0.0f, 1.0f, 0.0f};
  engine::physics::LayerMask tileLayerMask = board::TILE_LAYER_MASK;
  std::shared_ptr<const engine::audio::AudioClip> moveSfx;
  std::shared_ptr<const engine::audio::AudioClip> moveBlockedSfx;
  std::shared_ptr<const engine::audio::AudioClip> toolTakenSfx;
  std::shared_ptr<const engine::audio::AudioClip> toolLostSfx;
  float stepMadeFxProgressPoint = 0.8f;
  glm::vec3 stepMadeOffset{0.0f};
  // Scratch of the animations that move Zimbor from outside (a tile's group move, the show animation).
  glm::vec3 sourcePosition{0.0f};
  glm::vec3 destinationPosition{0.0f};
  glm::vec3 lerpOffset{0.0f};

  Zimbor() = default;
  ~Zimbor() override;

  void Awake() override;
  void OnDestroy() override;

  // ---- State queries ----
  board::Tile* GetCurrentTile() const { return _currentTile; }
  bool HasTool() const { return _tool != nullptr; }
  board::Tool* GetTool() const { return _tool; }
  board::ToolDirection GetToolDirection() const { return _toolDirection; }
  board::Tile* GetTileBelowTool() const { return _tileBelowTool; }
  void SetTileBelowTool(board::Tile* tile) { _tileBelowTool = tile; }
  // otherTool is the carried tool and sits on top of Zimbor.
  bool HasToolAbove(const board::Tool* otherTool) const;
  // otherTool is the carried tool and Zimbor stands on it.
  bool HasToolBelow(const board::Tool* otherTool) const;
  // The level of Zimbor's own position.
  int GetTileLevel() const;
  bool IsMovementBlocked() const { return _isMovementBlocked; }
  bool IsLevelCompleted() const { return _isLevelCompleted; }

  // ---- Tools ----
  // Nothing carried, or the tool rests on a tile that is not an empty tile.
  bool CanLeaveTool() const;
  // Gives the carried tool to the tile it rests on; false for a tool over nothing or over a gap.
  bool LeaveTool();
  // Takes a tool that `tile` has just handed out (GiveTopToolToZimbor); it lights up.
  void GrabTool(board::Tool& tool, board::Tile& tile);

  // ---- Position (the bottom of Zimbor's stack: its tool when Zimbor stands on it) ----
  glm::vec3 GetPosition() const;
  // Moves Zimbor and its tool together.
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  // Snaps Zimbor (not its tool) onto the grid.
  void SnapToGrid();

  // ---- Observers ----
  void AddMoveObserver(IZimborMovementObserver& observer);
  void RemoveMoveObserver(IZimborMovementObserver& observer);

  // ---- Lifecycle ----
  // Stands on the start tile: its ZimborWillEnter, then its ZimborEntered.
  void SetStartTile(board::Tile& tile);
  void OnLevelStart();
  // Reached the end tile: no further move is accepted.
  void OnLevelCompleted(bool silentEnding);
  // A side tool stays on its tile for the hide animation; movement stops.
  void OnSwitchingLevel();
  void BlockMovement() { _isMovementBlocked = true; }
  void UnblockMovement() { _isMovementBlocked = false; }

 private:
  // The guest hand-over carries Zimbor to its new tile directly.
  friend class board::Tile;

  void NotifyMoveObservers(board::TileDirection moveDirection);
  void ResetIdleCheck();
  void CancelIdleCheck();
  void ReportIdle();
  void PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip);

  board::Tile* _currentTile = nullptr;
  board::Tile* _tileBelowTool = nullptr;
  bool _isMovementBlocked = true;
  bool _isLevelCompleted = false;
  bool _isFirstIdleReport = true;
  std::vector<IZimborMovementObserver*> _moveObservers;
  board::Tool* _tool = nullptr;
  glm::vec3 _toolOffset{0.0f};
  board::ToolDirection _toolDirection = board::ToolDirection::Left;
};

}  // namespace game::player
