// Zimbor as the tiles see it: the guest whose arrival and departure they hear, who hands them its tool,
// whom their group moves carry along, and whom move observers and the end tile talk to. The board owns
// this small interface; Zimbor implements it and hangs itself on the scene while it lives.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/board/tile_direction.h"
#include "game/board/tool_direction.h"

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace game::board {

class IZimborMovementObserver;
class Tile;

class ZimborGuest {
 public:
  // The scene's Zimbor, or nullptr.
  static ZimborGuest* Of(const engine::scene::Scene& scene);

  // Scratch of the animations that move Zimbor from outside (a tile's group move, the show animation).
  glm::vec3 sourcePosition{0.0f};
  glm::vec3 destinationPosition{0.0f};
  glm::vec3 lerpOffset{0.0f};

  virtual ~ZimborGuest() = default;

  virtual ToolDirection GetToolDirection() const = 0;
  virtual bool HasTool() const = 0;
  // Nothing carried, or the tool rests on a tile that is not an empty tile.
  virtual bool CanLeaveTool() const = 0;
  virtual void SetTileBelowTool(Tile* tile) = 0;
  // Gives the carried tool to the tile it rests on; false for a tool over nothing or over a gap.
  virtual bool LeaveTool() = 0;
  // The bottom of Zimbor's stack (its tool when Zimbor stands on it).
  virtual glm::vec3 GetPosition() const = 0;
  // Moves Zimbor and its tool together.
  virtual void SetPosition(const glm::vec3& position) = 0;
  // Snaps Zimbor (not its tool) onto the grid.
  virtual void SnapToGrid() = 0;
  virtual void AddMoveObserver(IZimborMovementObserver& observer) = 0;
  virtual void RemoveMoveObserver(IZimborMovementObserver& observer) = 0;
  // Reached the end tile: no further move is accepted.
  virtual void OnLevelCompleted(bool silentEnding) = 0;
  // A mechanism that delivered Zimbor (a teleport) makes `tile` his tile: the old one hears him leave
  // (with its will-leave first when asked), the new one hears him enter.
  virtual void SetCurrentTile(Tile* tile, bool withWillEvents) = 0;
  // A copy of Zimbor as he looks now, named `name`, at his place and turn; the caller destroys it.
  virtual engine::scene::Object& CreateImpostor(const std::string& name) = 0;

  // ---- Carried by mechanisms: what happens to the carried tool when a tile moves Zimbor ----
  // A conveyor is about to slide `tile`'s guests: a side tool that cannot follow is left behind.
  virtual void TileUnderZimborWillMove(Tile& tile, TileDirection moveDirection) = 0;
  // A pusher or a platform is about to move `tile`: the tool may be left, or given to `tile` to carry.
  virtual void TileUnderZimborOrToolWillMove(Tile& tile, TileDirection moveDirection) = 0;
  // A mechanism starts and ends moving Zimbor itself sideways.
  virtual void MoveStarted(TileDirection moveDirection) = 0;
  virtual void MoveFinished() = 0;
  // An elevator is about to take `tile` one level up or down.
  virtual void TileUnderZimborOrToolWillElevate(Tile& tile, bool up) = 0;
  virtual void ElevationStarted(bool up) = 0;
  virtual void ElevationFinished(bool up) = 0;
  // `tile` has come to rest somewhere new: a tool hanging free above it may rest on it.
  virtual void TileUnderZimborToolCouldChange(Tile& tile) = 0;

 protected:
  friend class Tile;
  // A guest hand-over has carried Zimbor onto the tile.
  virtual void SetCurrentTile(Tile* tile) = 0;
};

}  // namespace game::board
