// The moving platform: a tile that carries whatever stands on it along a path of marker tiles, one cell
// per step, between its start and the far end. Stepping on sends it to the other end; it may come back
// by itself after use, and power may send it out and bring it back, or only allow rides. While it moves
// it has no neighbours; at rest it is linked to the tiles around the end where it stands.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/particles.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/animation/multi_level_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class MovingPlatformTile : public board::Tile {
 public:
  enum class PendingActivityState : int32_t { None = 0, Activating = 1, Deactivating = 2 };

  // One point of the path: level 0 is the start, level k the k-th marker of the chain.
  struct PathLevel {
    glm::vec3 position{0.0f};
    // The direction of the step from the level before to this one (level 0: Left, never used).
    board::TileDirection pathDirection = board::TileDirection::Left;
    board::TileDirection backPathDirection = board::TileDirection::Right;
    // Only at the two ends: the neighbours the platform has while it rests there.
    std::optional<TileList> leftNeighbors;
    std::optional<TileList> topNeighbors;
    std::optional<TileList> rightNeighbors;
    std::optional<TileList> bottomNeighbors;

    TileList* GetNeighborsForDirection(board::TileDirection direction);
  };

  // Authored.
  bool bidirectional = true;
  float moveDuration = 0.5f;
  bool returnAfterUse = false;
  bool canBeActivated = false;
  bool moveOnActivation = true;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // The lamp on top that shows whether it can be ridden; made at set-up when none was given.
  engine::scene::Object* lamp = nullptr;
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  engine::render::ParticleEmitter* fx = nullptr;

  MovingPlatformTile();
  ~MovingPlatformTile() override;

  bool IsTravelling() const { return _platformToggler.IsTogglingState(); }
  // Resting at the start, or on its way there.
  bool IsAtStartOrHeadingThere() const { return _platformToggler.IsFirstActive(); }
  // Number of path steps from the start to the far end.
  int GetPathLength() const { return _pathLevels.empty() ? 0 : static_cast<int>(_pathLevels.size()) - 1; }
  int GetCurrentLevel() const { return _platformToggler.GetCurrentLevel(); }
  bool IsLit() const { return _activityToggler && _activityToggler->IsSecondActive(); }
  const std::map<int, PathLevel>& GetPathLevels() const { return _pathLevels; }

  TileList* GetNeighborsForDirection(board::TileDirection worldDirection) override;
  board::Tile::SupportedActivity GetSupportedActivityInDirection(Tile& tile,
                                                                 board::TileDirection tileDirection) override;
  bool CanZimborMove() const override { return !IsTravelling() && Tile::CanZimborMove(); }
  bool CanZimborEnter(bool willToolBeBelow) override {
    return !IsTravelling() && Tile::CanZimborEnter(willToolBeBelow);
  }
  bool HasToolToGive() const override { return !IsTravelling() && Tile::HasToolToGive(); }
  bool IsMovingSideways() const override { return IsTravelling(); }
  std::int32_t GetSolverState() const override;
  bool IsSettling() const override;

 protected:
  void OnPreSetup() override;
  void OnSetup() override;
  void OnZimborEntered() override;
  void OnZimborLeft() override;
  void OnToolEntered() override;
  void OnToolLeft() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  void ReadPath();
  static void CopyNeighbors(Tile& from, PathLevel& level);
  PathLevel& RestingLevel(bool atStart) { return _pathLevels[atStart ? 0 : GetPathLength()]; }
  void LetGoOfEnd(PathLevel& level);
  void JoinEnd(PathLevel& level);
  bool ApplyPendingActivityState();
  void Activate();
  void Deactivate();
  void ReturnToStartAfterUse();

  void OnTripStarted(bool isActivatingFirst);
  bool OnStepStarted(bool isActivatingFirst, int firstLevel, int secondLevel);
  void OnStepUpdate(float progress);
  void OnStepFinished(bool isActivatingFirst, int level);
  void OnTripFinished(bool isFirstActive);

  std::map<int, PathLevel> _pathLevels;
  animation::MultiLevelToggler _platformToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  PendingActivityState _pendingActivityState = PendingActivityState::None;
  glm::vec3 _currentFirstPosition{0.0f};
  glm::vec3 _currentSecondPosition{0.0f};
  bool _isPathSetUp = false;
  bool _isTripUnderWay = false;
  bool _holdsLevelSwitch = false;
};

}  // namespace game::mechanisms
