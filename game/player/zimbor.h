// Zimbor, the player cube: one per loaded level, and the authority on moves. It turns a move request
// into a roll alone, a roll with its tool, a roll leaving the tool, or a bump; sends the tiles their
// guest notifications in a fixed order; takes and leaves tools; tells its move observers; reports what
// it may comment on; and plays its part in the level's start, completion and switching. Tiles read and
// write it through the guest hand-overs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "game/board/board_layers.h"
#include "game/board/tile_direction.h"
#include "game/board/tool_direction.h"
#include "game/board/zimbor_guest.h"
#include "game/player/zimbor_animator.h"
#include "game/player/zimbor_face.h"
#include "game/player/zimbor_input.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::player {

class Zimbor : public engine::scene::Behaviour, public board::ZimborGuest {
 public:
  // Which cell swept by a rolling pair Zimbor passes above.
  enum class ZimborJumpOverTile : int32_t {
    None = 0,
    CurrentToolTile = 1,  // the tile its tool rests on now
    NewToolTile = 2,      // the tile its tool is about to land on
  };
  // Which cell swept by a rolling pair the tool passes above.
  enum class ToolJumpOverTile : int32_t {
    None = 0,
    CurrentZimborTile = 1,  // Zimbor's present tile
    NewZimborTile = 2,      // Zimbor's destination tile
  };

  // Where a roll with the tool would take Zimbor and its tool, and what the pair sweeps on the way.
  struct MoveWithToolDestinations {
    board::Tile* zimborTile = nullptr;
    board::Tile* toolTile = nullptr;
    // The block turns about the leading edge of the tool's destination instead of Zimbor's.
    bool pivotOnToolTile = false;
    bool willToolBeBelow = false;
    bool isSideways = false;
    ZimborJumpOverTile zimborJumpOverTile = ZimborJumpOverTile::None;
    ToolJumpOverTile toolJumpOverTile = ToolJumpOverTile::None;
  };

  // The Zimbor of the scene's loaded level, or nullptr.
  static Zimbor* instance(const engine::scene::Scene& scene);
  // Hits kept by one multi-hit ray cast.
  static constexpr std::size_t RAYCAST_RESULTS_COUNT = 20;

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
  // The base material of the wardrobe's copies of the cube; Zimbor's own material when absent.
  std::shared_ptr<engine::render::Material> wardrobeMaterial;
  // Compose the face from testCustomization instead of the saved choices.
  bool useTestCustomization = false;
  ZimborTestFace testCustomization;

  Zimbor() = default;
  ~Zimbor() override;

  // Becomes the instance and sets up its animator from the authored durations.
  void Awake() override;
  // Reads the input, unless movement is blocked.
  void Update() override;
  // The face texture, once the object is live.
  void Start() override;
  void OnDestroy() override;

  // ---- Looks ----
  // Recomposes the face: the test face or the saved choices. Nothing without a face maker.
  void RefreshTexture();
  // A new object that shows the cube as it looks now, at Zimbor's place; the caller owns it.
  engine::scene::Object& CreateImpostor(const std::string& name) override;
  // A new object that shows the cube with a copy of wardrobeMaterial and Zimbor's face; not placed.
  engine::scene::Object& CreateWardrobeImpostor(const std::string& name);
  void SetIsInWardrobe(bool isInWardrobe) { _isInWardrobe = isInWardrobe; }
  bool IsInWardrobe() const { return _isInWardrobe; }
  // The name of the composed face texture, or empty while Zimbor wears the default face.
  std::string GetFaceTextureName() const;

  // ---- Move requests ----
  // The input's move request: a move in that direction when CanMove().
  void TryMoveInDirection(board::TileDirection moveDirection);
  // Not blocked, not rolling or bumping, and the current tile lets Zimbor go.
  bool CanMove() const;
  // A roll or a bump is running.
  bool IsAnimating() const;
  // Where a roll with the carried tool in that direction would take the pair (nothing is tested).
  MoveWithToolDestinations GetDestinationTilesForMoveWithTool(board::TileDirection moveDirection);

  // ---- State queries ----
  board::Tile* GetCurrentTile() const { return _currentTile; }
  bool HasTool() const override { return _tool != nullptr; }
  board::Tool* GetTool() const { return _tool; }
  board::ToolDirection GetToolDirection() const override { return _toolDirection; }
  board::Tile* GetTileBelowTool() const { return _tileBelowTool; }
  void SetTileBelowTool(board::Tile* tile) override { _tileBelowTool = tile; }
  // otherTool is the carried tool and sits on top of Zimbor.
  bool HasToolAbove(const board::Tool* otherTool) const;
  // otherTool is the carried tool and Zimbor stands on it.
  bool HasToolBelow(const board::Tool* otherTool) const;
  // The level of Zimbor's own position.
  int GetTileLevel() const;
  bool IsMovementBlocked() const { return _isMovementBlocked; }
  bool IsLevelCompleted() const { return _isLevelCompleted; }
  ZimborAnimator& GetAnimator() { return _animator; }

  // ---- Tools ----
  // Nothing carried, or the tool rests on a tile that is not an empty tile.
  bool CanLeaveTool() const override;
  // Gives the carried tool to the tile it rests on; false for a tool over nothing or over a gap.
  bool LeaveTool() override;
  // Delivered by a mechanism (a teleport): the old tile hears Zimbor leave, the new one enter.
  void SetCurrentTile(board::Tile* tile, bool withWillEvents) override;
  // Takes a tool that `tile` has just handed out (GiveTopToolToZimbor); it lights up.
  void GrabTool(board::Tool& tool, board::Tile& tile);

  // ---- Tile lookups by ray cast (on tileLayerMask) ----
  // The tile hit first by a one-unit ray straight down from the position, or none.
  board::Tile* FindTileJustBelowPosition(const glm::vec3& position);
  // The first tile in the column through the position whose cells include tileLevel, or none.
  board::Tile* FindTileAtPositionIntersectingTileLevel(const glm::vec3& position, int tileLevel);
  // The tile the carried tool would rest on after a move in that direction; may be none.
  board::Tile* GetTileBelowToolAfterMove(board::TileDirection moveDirection);

  // ---- Position (the bottom of Zimbor's stack: its tool when Zimbor stands on it) ----
  glm::vec3 GetPosition() const override;
  // Moves Zimbor and its tool together.
  void SetPosition(const glm::vec3& position) override;
  void SetRotation(const glm::quat& rotation);
  // Snaps Zimbor (not its tool) onto the grid.
  void SnapToGrid() override;

  // ---- Carried by mechanisms (zimbor_carried.cpp) ----
  void TileUnderZimborWillMove(board::Tile& tile, board::TileDirection moveDirection) override;
  void TileUnderZimborOrToolWillMove(board::Tile& tile, board::TileDirection moveDirection) override;
  // The side tool cannot follow a sideways move of Zimbor in that direction.
  bool ShouldLeaveToolToMove(board::TileDirection moveDirection);
  void MoveStarted(board::TileDirection moveDirection) override;
  void MoveFinished() override;
  void TileUnderZimborOrToolWillElevate(board::Tile& tile, bool up) override;
  // Going down, a side tool resting on a tile would be pulled through it.
  bool CanElevate(bool up) const;
  bool ShouldLeaveToolToElevate(bool up) const { return !CanElevate(up); }
  void ElevationStarted(bool up) override;
  void ElevationFinished(bool up) override;
  void TileUnderZimborToolCouldChange(board::Tile& tile) override;
  // The tile right below the carried tool, or none.
  board::Tile* FindTileBelowTool();
  board::Tile* GetTileBelowToolAfterMoveDown();

  // ---- Input and observers ----
  ZimborInput& GetInput() { return _input; }
  // The screen size changed: the input measures swipes in the new size.
  void OnResolutionChanged() { _input.OnResolutionChanged(); }
  void AddMoveObserver(board::IZimborMovementObserver& observer) override;
  void RemoveMoveObserver(board::IZimborMovementObserver& observer) override;

  // ---- Lifecycle ----
  // Stands on the start tile: its ZimborWillEnter, then its ZimborEntered.
  void SetStartTile(board::Tile& tile);
  // After the show animation: the level-start comment and the idle timer.
  void OnLevelStart();
  // Reached the end tile: no further move is accepted.
  void OnLevelCompleted(bool silentEnding) override;
  // A side tool stays on its tile for the hide animation; movement stops.
  void OnSwitchingLevel();
  void BlockMovement() { _isMovementBlocked = true; }
  // The finger on the screen makes no more swipes until it lifts (see ZimborInput::SpendTouch).
  void SpendTouch() { _input.SpendTouch(); }
  void UnblockMovement() { _isMovementBlocked = false; }
  // No comments and no idle timer until texts are unblocked.
  void BlockTexts();
  void UnblockTexts();

 private:
  // The guest hand-over carries Zimbor to its new tile directly.
  void SetCurrentTile(board::Tile* tile) override { _currentTile = tile; }

  // Choosing and committing a move (zimbor_move_planner.cpp).
  void MoveInDirection(board::TileDirection moveDirection);
  void MoveInDirectionWithoutTool(board::TileDirection moveDirection);
  bool MoveInDirectionWithTool(board::TileDirection moveDirection);
  bool MoveInDirectionLeavingTool(board::TileDirection moveDirection);
  bool CanZimborMoveToTile(board::TileDirection moveDirection, board::Tile* destination,
                           bool willToolBeBelow);
  bool CanZimborJumpOverTile(board::TileDirection moveDirection,
                             const MoveWithToolDestinations& destinations);
  bool CanMoveToolToTile(board::TileDirection moveDirection, board::Tile* toolTile);
  bool CanToolJumpOverTile(board::TileDirection moveDirection, const MoveWithToolDestinations& destinations);
  bool CanRollSidewaysWithTool(board::Tile& zimborTile, board::Tile* toolTile);
  void CommitMoveWithoutTool(board::Tile& destination, board::TileDirection moveDirection);
  void CommitMoveInDirectionWithTool(board::Tile& pivot, board::Tile& zimborTile,
                                     board::TileDirection moveDirection, board::Tile* toolTile,
                                     board::ToolDirection newToolDirection);
  void CommitBlockedMove(board::TileDirection moveDirection);
  void PerformMoveActions();
  void NotifyMoveObservers(board::TileDirection moveDirection);

  // The animator's events.
  void OnPositionChanged(const glm::vec3& position);
  void OnMoveFinished(board::TileDirection moveDirection, board::Tile* newZimborTile,
                      board::Tile* newToolTile);
  void OnBlockedMoveFinished(board::TileDirection moveDirection);
  void OnPlayStepFx(const glm::vec3& position);

  // A side tool comes to rest on the tile right below it (unless it rests already and force is off).
  void TryToSitToolOnTile(bool force);
  bool HasSideTool() const;

  // End of a roll.
  void LeaveTilesAfterMove(bool toolJustTaken, board::ToolDirection oldToolDirection);
  void EnterTilesAfterMove(bool toolJustTaken, board::Tile& newZimborTile, board::Tile* newToolTile);
  bool TryToGrabToolInFront(board::Tile& newTile, board::TileDirection moveDirection);
  bool TryToGrabToolBelow(board::Tile& newTile);

  // Commentary about Zimbor's own situation.
  void CheckBlockedMove(board::TileDirection moveDirection);
  bool IsEdgeInDirection(board::TileDirection direction) const;
  bool IsWallInDirection(board::TileDirection direction) const;
  bool IsZimborNearEdge() const;
  void CheckNearEdge();
  void CheckFaceDown();
  void ResetIdleCheck();
  void CancelIdleCheck();
  void ReportIdle();

  // The animator and the input take the authored durations; they are authored after creation.
  void ApplyAuthoredSettings();
  static bool IsEncyclopediaActive();
  void PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip);

  void SetupTexture();

  std::unique_ptr<IZimborFace> _zimborTexture;
  bool _isInWardrobe = false;
  ZimborAnimator _animator{*this};
  ZimborInput _input;
  board::Tile* _currentTile = nullptr;
  board::Tile* _tileBelowTool = nullptr;
  bool _isMovementBlocked = true;
  bool _isLevelCompleted = false;
  bool _isFirstIdleReport = true;
  std::array<engine::physics::RaycastHit, RAYCAST_RESULTS_COUNT> _raycastResults{};
  std::vector<board::IZimborMovementObserver*> _moveObservers;
  board::Tool* _tool = nullptr;
  glm::vec3 _toolOffset{0.0f};
  board::ToolDirection _toolDirection = board::ToolDirection::Left;
};

}  // namespace game::player
