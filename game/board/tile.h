// One cell of the board and the base class of every tile kind. A tile knows its height and authored
// sides, its neighbours in the four world directions at every height, its place in the activity network
// and the guests (Zimbor, tools) that stand on it or pass through it. Kinds override the virtual hooks
// and rules; the level set-up drives the lifecycle entry points.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "game/board/tile_direction.h"

namespace game::board {

class Tool;

class Tile : public engine::scene::Behaviour {
 public:
  using TileList = std::vector<Tile*>;
  using ToolList = std::vector<Tool*>;

  // One flag per local side of the tile.
  struct Directions {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;

    Directions() = default;
    explicit Directions(bool all) : left(all), top(all), right(all), bottom(all) {}
    // The flag of a local side; false for a value outside the enum.
    bool Has(TileDirection localDirection) const;
  };

  // What a tile kind supports towards a given neighbour.
  enum class SupportedActivity : int32_t { None = 0, Input = 1, Output = 2, Any = 3 };
  enum class ZimborState : int32_t {
    NotPresent = 0,
    Entering = 1,
    AlmostPresent = 2,
    LeavingBeforeEnter = 3,
    Present = 4,
    Leaving = 5
  };
  enum class ToolState : int32_t { Idle = 0, Entering = 1, Leaving = 2, EnteringAndLeaving = 3 };
  enum class GuestType : int32_t { None = 0, Tool = 1, Zimbor = 2 };
  // Which guests of this tile a hand-over in progress carries, between its prepare and finish steps.
  struct PassingGuests {
    bool zimbor = false;
    bool zimborTool = false;
    bool zimborToolGeneratesEvents = false;
    bool tools = false;
  };

  // Authored.
  int tileHeight = 1;
  bool walkable = true;
  Directions fenceDirections{false};
  bool findActivableOutputs = true;
  Directions activityInputDirections{true};
  Directions activityOutputDirections{true};
  TileList additionalActivableOutputs;
  // Scratch of the level's show and hide animations.
  glm::vec3 sourcePosition{0.0f};
  glm::vec3 destinationPosition{0.0f};
  glm::vec3 lerpOffset{0.0f};
  float sceneAnimationSpeed = 0.0f;

  Tile() = default;
  ~Tile() override = default;

  // Tiles never run per-frame code: everything they animate runs in routines they start themselves.
  void Start() override;

  // ---- Levels and positions ----
  int GetBaseTileLevel() const;
  // The top layer of the tile itself: base level + tileHeight - 1.
  int GetTileLevel() const;
  // The top layer with the stacked tools: base level + tileHeight + tools height - 1.
  int GetEffectiveTileLevel() const;
  int GetEffectiveTileHeight() const;
  // Base level <= tileLevel <= effective tile level.
  bool IntersectsTileLevel(int tileLevel) const;
  // The level of the topmost owned tool; false (output untouched) when the tile owns none.
  bool GetTopToolLevel(int& topToolLevel) const;
  // Where Zimbor stands on this tile.
  glm::vec3 GetZimborPosition() const;
  glm::vec3 GetPosition() const;
  void SnapToGrid();

  // ---- Fences ----
  // A stacked tool lifts the surface above the fence, unless that many tools are ignored.
  bool HasFenceInDirection(TileDirection worldDirection, int toolsCountToIgnore) const;

  // ---- Neighbours (lists may be none: nullptr) ----
  void SetNeighbors(std::optional<TileList> left, std::optional<TileList> top, std::optional<TileList> right,
                    std::optional<TileList> bottom);
  void AddNeighbor(TileDirection direction, Tile& tile);
  void RemoveNeighbor(TileDirection direction, Tile& tile);
  // The first tile of the list, whatever its height.
  Tile* GetNeighbor(TileDirection direction);
  // The first neighbour whose top layer (effective or plain) is tileLevel.
  Tile* GetNeighborAtTileLevel(TileDirection direction, int tileLevel, bool useEffectiveLevel);
  // Searches for this tile's effective level; the flag decides whether the candidates' tools count.
  Tile* GetNeighborAtSameTileLevel(TileDirection direction, bool useEffectiveLevel);
  Tile* GetNeighborIntersectingOffsetedTileLevel(TileDirection direction, int offset);
  Tile* GetNeighborIntersectingSameTileLevel(TileDirection direction);
  Tile* GetNeighborIntersectingSameOrOffsetedTileLevel(TileDirection direction, int offset);
  // The first neighbour that owns a tool and whose topmost tool is at toolTileLevel.
  Tile* GetNeighborWithTopToolAtLevel(TileDirection direction, int toolTileLevel);

  // ---- Lifecycle entry points (level set-up and hide animation) ----
  // Computes the activity inputs and outputs from the neighbours, when findActivableOutputs is set.
  void SetupActiveInputsAndOutputs();
  void PreSetup();
  void Setup();
  // Enters the tools the tile starts with, then OnLevelStart.
  void LevelStart();
  void LevelUnload();
  void LevelUnloadDelay(float progress);

  // ---- Activity network ----
  bool IsActive() const { return !_activeInputTiles.empty(); }
  int GetActiveInputsCount() const { return static_cast<int>(_activeInputTiles.size()); }
  bool IsPermanentlyActive() const { return _permanentActiveInputsCount > 0; }

  // ---- Zimbor's presence ----
  void ZimborWillEnter();
  void ZimborAlmostEntered();
  // Ignored when Zimbor was sent on before its arrival ended (LeavingBeforeEnter).
  void ZimborEntered();
  void ZimborWillLeave();
  void ZimborLeft(bool unblockTile);
  void LockZimborMovement() { _isZimborMovementLocked = true; }
  void UnlockZimborMovement() { _isZimborMovementLocked = false; }
  ZimborState GetZimborState() const { return _zimborState; }

  // ---- Tools ----
  // Level set-up only: no events.
  void AddInitialTool(Tool& tool);
  // Orders the owned tools bottom first by their effective tile level.
  void SortInitialTools();
  const ToolList& GetOwnedTools() const { return _tools; }
  void ToolWillEnter();
  // Zimbor first lets go of a tool resting here, then `tool` goes on top.
  void ToolEntered(Tool& tool);
  // Adopts the list when the tile owns no tools, otherwise stacks its tools on top in order.
  void ToolsEntered(ToolList tools);
  void ToolWillLeave();
  void ToolLeft(bool unblockTile);
  // Gives up every owned tool; returns them, bottom first.
  ToolList ToolsLeft(bool unblockTile);
  void ZimborToolEntered(Tool& tool);
  void ZimborToolLeft(bool unblockTile);
  // Moves the top owned tool into the Zimbor tool slot (no events); the tile must own a tool.
  Tool* GiveTopToolToZimbor();
  // Turns the Zimbor tool into the top owned tool (no events).
  void PossessZimborTool();
  // When the tile owns no tools but holds Zimbor's tool, Zimbor lets go of it.
  void PossessBottomTool();
  void ToolDestroyed(Tool& tool);
  // While on, the Zimbor tool counts as owned in the height and count queries.
  void EnableZimborToolPossessionSimulation() { _simulatingZimborToolPossession = true; }
  void DisableZimborToolPossessionSimulation() { _simulatingZimborToolPossession = false; }
  // Owned index 0, else the Zimbor tool, else none.
  Tool* GetBottomTool() const;
  Tool* GetZimborTool() const { return _zimborTool; }
  bool IsBottomToolPossessedByZimbor() const;
  bool IsTopToolReady() const;
  int GetToolsHeight() const { return GetOwnedPresentToolsCount(); }
  int GetOwnedPresentToolsCount() const;
  int GetPresentToolsCount() const;
  bool IsZimborToolPresent() const { return _zimborTool != nullptr; }
  bool IsOwnedToolPresent() const { return GetOwnedPresentToolsCount() > 0; }
  ToolState GetToolState() const { return _toolState; }

  // ---- Presence queries ----
  bool IsZimborPresent() const;
  bool IsZimborStrictlyPresent() const { return _zimborState == ZimborState::Present; }
  bool IsZimborNotPresent() const { return _zimborState == ZimborState::NotPresent; }
  bool IsZimborPresentOrEntering() const;
  bool IsZimborEntering() const { return _zimborState == ZimborState::Entering; }
  bool IsZimborLeaving() const;
  // Any tool here, unless the only one is on its way out.
  bool IsToolPresent() const;
  // No tool here, or the tools have not arrived yet.
  bool IsToolNotPresent() const;
  bool IsGuestPresent() const { return IsZimborPresent() || IsToolPresent(); }
  bool IsGuestNotPresent() const { return IsZimborNotPresent() && IsToolNotPresent(); }
  bool IsGuestEnteringOrLeaving() const;
  bool IsGuestEntering() const;
  bool IsGuestLeaving() const;
  bool WillAnyGuestBePresent() const;
  GuestType GetBottomGuestType() const;
  bool IsTileBlocked() const { return _isTileBlocked; }

  // ---- Hand-over of guests between tiles (conveyors, pushers) ----
  bool CanPassGuestsToTile(Tile* destinationTile, bool ignoreZimborWhenCheckingTools, bool countZimborTool);
  void PrepareGuestsPassToTile(Tile* destinationTile, bool allowZimborToolWithoutZimbor);
  // After the mechanism's own animation; a destination of none lets a carried tool swing out over nothing.
  void FinishGuestsPassToTile(Tile* destinationTile);

  // ---- Group moves: the owned tools and Zimbor move with the tile ----
  void PrepareGuestsMove(const glm::vec3& offset, bool currentPositionInSource);
  void UpdateGuestsMove(float progress);
  void FinishGuestsMove(bool finalPosition, bool snapToGrid);

 protected:
  // ---- Virtual operations, in slot order ----
  // 1-18: the hooks tile kinds override; the base versions do nothing.
  virtual void OnPreSetup() {}
  virtual void OnSetup() {}
  virtual void OnLevelStart() {}
  virtual void OnLevelUnload() {}
  virtual void OnLevelUnloadDelay(float progress) { (void)progress; }
  virtual void OnZimborWillEnter() {}
  virtual void OnZimborEntered() {}
  virtual void OnZimborWillLeave() {}
  virtual void OnZimborLeft() {}
  virtual void OnToolWillEnter() {}
  virtual void OnToolEntered() {}
  virtual void OnToolWillLeave() {}
  virtual void OnToolLeft() {}
  virtual void OnToolDestroyed(Tool& tool) { (void)tool; }
  virtual void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) {
    (void)isActive, (void)isPermanentlyActive, (void)wasActive;
  }
  virtual void OnObservedTileBlocked(Tile& tile) { (void)tile; }
  virtual void OnObservedTileUnblocked(Tile& tile) { (void)tile; }
  virtual void OnObservedTileLevelChanged(Tile& tile) { (void)tile; }

 public:
  // 19: the list of that world direction, or none; a moving platform's neighbours follow it.
  virtual TileList* GetNeighborsForDirection(TileDirection worldDirection);
  // 20: the stored list of that direction, or none.
  virtual TileList* GetOriginalNeighborsForDirection(TileDirection worldDirection);
  // 21
  virtual void SetPosition(const glm::vec3& position);
  // 22-26
  virtual bool IsStartTile() const { return false; }
  virtual bool IsEndTile() const { return false; }
  virtual bool IsEmptyTile() const { return false; }
  virtual bool IsTileEmptyForGuestTransfer() const { return IsEmptyTile(); }
  virtual bool IsWireTile() const { return false; }
  // 27: what this tile supports towards `tile`, which lies on the side named by tileDirection. Asked
  // during set-up before any OnPreSetup, so kinds answer from authored data alone.
  virtual SupportedActivity GetSupportedActivityInDirection(Tile& tile, TileDirection tileDirection);
  // 28: takes part in the hide animation.
  virtual bool ShouldBeAnimatedOnEnd() const { return true; }
  // 29: its routines are stopped when the hide animation starts.
  virtual bool ShouldBeStopped() const { return ShouldBeAnimatedOnEnd(); }
  // 30-35: the rules Zimbor's moves and the mechanisms ask.
  virtual bool CanZimborMove() const { return !_isZimborMovementLocked; }
  virtual bool CanZimborGrabTool() const { return true; }
  virtual bool CanZimborEnter(bool willToolBeBelow);
  virtual bool CanZimborJumpOver() const { return true; }
  virtual bool CanToolEnter(int toolsCount, bool ignoreZimbor);
  virtual bool HasToolToGive() const { return IsTopToolReady(); }
  // 36
  virtual bool IsMovingSideways() const { return false; }
  // 37-38: the levels at which this tile exchanges activity; stacked tools do not count.
  virtual int GetMinimumTileLevelForActivation() const;
  virtual int GetMaximumTileLevelForActivation() const;

  // ---- Links, as the player may look at them ----
  // The tiles this one may power: its wired outputs, then the authored additional ones.
  std::vector<Tile*> GetPoweredTiles() const;
  // Tiles that power this one from afar, outside the wiring (the transmitters of wireless power).
  virtual std::vector<Tile*> GetRemotePowerSources() const { return {}; }

  // ---- What the level solver compares (game/flow/solver/board_state.h) ----
  // The tile's own state as one number: boards whose tiles give equal numbers (and agree on Zimbor,
  // the tools and the activity) allow the same moves. A kind with a state of its own overrides it.
  virtual std::int32_t GetSolverState() const { return 0; }
  // The own state only lights the way and never changes which moves are possible (arrows).
  virtual bool IsSolverStateCosmetic() const { return false; }
  // The tile has left the board for good (a fallen volatile tile): where it lies no longer matters.
  virtual bool HasLeftBoard() const { return false; }
  // What the own state records is still on its way (a wire lighting, a gap swallowing a tool).
  virtual bool IsSettling() const { return false; }
  // The tile builds tools during play (a constructor): the solver looks for new tools at every capture.
  virtual bool MakesTools() const { return false; }
  // A tool the tile asks for by name: the solver tells it apart from the other tools of its colour.
  virtual const Tool* GetToolAskedForByName() const { return nullptr; }

 protected:
  // Orientation: sides are authored in the tile's own frame.
  TileDirection GetOrientedTileDirection(TileDirection localDirection) const;
  TileDirection GetLocalTileDirection(TileDirection worldDirection) const;
  // A value outside the enum counts as fenced.
  bool HasFenceInLocalDirection(TileDirection localDirection) const;

  // Activity network.
  void ActivateOutputs(bool permanentActivation);
  void DeactivateOutputs();
  const TileList* GetActivableOutputs() const { return _activableOutputs ? &*_activableOutputs : nullptr; }
  const TileList* GetActivityInputs() const { return _activityInputs ? &*_activityInputs : nullptr; }
  // True when the tile found no inputs (it accepts any), otherwise whether `other` is one of them.
  bool IsActiveInput(const Tile& other) const;
  bool IsActivableOutput(const Tile& other) const;
  // Tells this tile when `tile` changes height.
  void ObserveTileLevel(Tile* tile);
  void TileLevelHasChanged();

  // Blocking.
  void BlockTile();
  void UnblockTile();
  void TryUnblockTile();
  // Tells this tile when `tile` becomes blocked or unblocked.
  void ObserveTileBlockState(Tile* tile);

  // Guests.
  void TakeToolFromZimbor();
  Tool* ReleaseBottomTool(bool unblockTile);
  void PassToolsToTile(Tile& otherTile);

  // Sounds.
  void PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip);
  void PlayUiSfx(const std::shared_ptr<const engine::audio::AudioClip>& clip);
  // Wires, transmitters and receivers sound on the wire channel.
  void PlayWireSfx(const std::shared_ptr<const engine::audio::AudioClip>& clip);

 private:
  // Activity set-up.
  void SetupActivableNeighbors();
  SupportedActivity GetNeighborSupportedActivity(Tile& neighbor, TileDirection worldDirection,
                                                 bool& acceptsInput);
  bool DoActivationLevelsMatch(const Tile& neighbor) const;
  void Activate(Tile& sourceTile, bool permanentActivation);
  void Deactivate(Tile& sourceTile);
  bool CanChangeTileActivity(const Tile& destination) const;

  // The four tool actions: all tools of the tile taken as one flow.
  void ToolWillEnterActions();
  void ToolEnteredActions();
  void ToolWillLeaveActions();
  void ToolLeftActions(bool unblockTile);
  bool AreAllToolsLeaving() const;
  int GetAllToolsCount() const;
  void FinishGuestsPassToNullTile(const PassingGuests& passing);

  std::optional<TileList>* GetNeighborsField(TileDirection worldDirection);

  std::optional<TileList> _activableOutputs;
  std::optional<TileList> _activityInputs;
  bool _areOutputsActive = false;
  std::unordered_set<const Tile*> _activeInputTiles;
  int _permanentActiveInputsCount = 0;
  TileList _blockedTileObservers;
  bool _isTileBlocked = false;
  PassingGuests _passingGuests;
  TileList _tileLevelObservers;
  ZimborState _zimborState = ZimborState::NotPresent;
  bool _isZimborMovementLocked = false;
  std::optional<TileList> _leftNeighbors;
  std::optional<TileList> _topNeighbors;
  std::optional<TileList> _rightNeighbors;
  std::optional<TileList> _bottomNeighbors;
  ToolState _toolState = ToolState::Idle;
  ToolList _tools;
  Tool* _zimborTool = nullptr;
  bool _simulatingZimborToolPossession = false;
};

class TileSupportedActivityMethods {
 public:
  static bool CanBeInput(Tile::SupportedActivity value) {
    return value == Tile::SupportedActivity::Input || value == Tile::SupportedActivity::Any;
  }
  static bool CanBeOutput(Tile::SupportedActivity value) {
    return value == Tile::SupportedActivity::Output || value == Tile::SupportedActivity::Any;
  }
};

}  // namespace game::board
