/*
 * Turns a chain of marker tiles into numbered levels and drives a toggler between level 0 and the
 * last one. Guest events and power changes choose a destination, and the toggler's callbacks do
 * the moving: a trip's start unlinks the end being left, each step carries tile and guests one
 * cell while holding the level switch, and the finish links the end reached. A power change during
 * a guest's arrival or departure waits as pending. The path must be read before OnSetup, which
 * takes the far level from its length.
 */
#include "game/mechanisms/moving_platform_tile.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/commentary_report.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/machine_services.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/moving_platform_path_tile.h"

namespace game::mechanisms {

using board::TileDirection;
using board::TileDirectionUtils;
using board::ZimborGuest;
using MachineLoop = board::ITileSounds::MachineLoop;

namespace {

// A null tile gives false, since dynamic_cast of a null pointer yields null.
bool IsPathOrPlatform(const board::Tile* tile) {
  return dynamic_cast<const MovingPlatformPathTile*>(tile) || dynamic_cast<const MovingPlatformTile*>(tile);
}

// A path of more cells than this is a board built wrong; reading stops there.
constexpr int MAX_PATH_LEVELS = 4096;

}  // namespace

board::Tile::TileList* MovingPlatformTile::PathLevel::GetNeighborsForDirection(TileDirection direction) {
  std::optional<TileList>* list = nullptr;
  switch (direction) {
    case TileDirection::Left:
      list = &leftNeighbors;
      break;
    case TileDirection::Top:
      list = &topNeighbors;
      break;
    case TileDirection::Right:
      list = &rightNeighbors;
      break;
    case TileDirection::Bottom:
      list = &bottomNeighbors;
      break;
  }
  // Null means no neighbours on that side. Otherwise the pointer leads into this level's own
  // storage, so callers see and can change the recorded list.
  return list && *list ? &**list : nullptr;
}

MovingPlatformTile::MovingPlatformTile() = default;

MovingPlatformTile::~MovingPlatformTile() = default;

std::int32_t MovingPlatformTile::GetSolverState() const {
  // Bit 0 is set at the far end or on the way there, bits 1 and 2 hold the pending state, and bit
  // 3 the lamp. At the far end, lit, with Deactivating pending: 1 + 4 + 8 = 13.
  return (_platformToggler.IsFirstActive() ? 0 : 1) |
         (static_cast<std::int32_t>(_pendingActivityState) << 1) | (IsLit() ? 8 : 0);
}

bool MovingPlatformTile::IsSettling() const {
  return IsTravelling() || (_activityToggler && _activityToggler->IsTogglingState());
}

board::Tile::TileList* MovingPlatformTile::GetNeighborsForDirection(TileDirection worldDirection) {
  if (!_isPathSetUp) return GetOriginalNeighborsForDirection(worldDirection);
  if (IsTravelling()) return nullptr;
  return RestingLevel(_platformToggler.IsFirstActive()).GetNeighborsForDirection(worldDirection);
}

board::Tile::SupportedActivity MovingPlatformTile::GetSupportedActivityInDirection(Tile&, TileDirection) {
  return canBeActivated ? SupportedActivity::Input : SupportedActivity::None;
}

// ---- The path ----

void MovingPlatformTile::CopyNeighbors(Tile& from, PathLevel& level) {
  for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    TileList kept;
    if (const TileList* list = from.GetOriginalNeighborsForDirection(direction)) {
      for (Tile* tile : *list) {
        // Markers and platforms are left out, so an end links only to the fixed surroundings. A
        // side with nothing left stays unset, which lookups report as null.
        if (!IsPathOrPlatform(tile)) kept.push_back(tile);
      }
    }
    std::optional<TileList> value;
    if (!kept.empty()) value = std::move(kept);
    switch (direction) {
      case TileDirection::Left:
        level.leftNeighbors = std::move(value);
        break;
      case TileDirection::Top:
        level.topNeighbors = std::move(value);
        break;
      case TileDirection::Right:
        level.rightNeighbors = std::move(value);
        break;
      case TileDirection::Bottom:
        level.bottomNeighbors = std::move(value);
        break;
    }
  }
}

void MovingPlatformTile::OnPreSetup() {
  ReadPath();
}

void MovingPlatformTile::ReadPath() {
  _pathLevels.clear();
  PathLevel start;
  start.position = GetPosition();
  CopyNeighbors(*this, start);
  _pathLevels[0] = std::move(start);
  std::vector<MovingPlatformPathTile*> chain;
  Tile* current = this;
  std::optional<TileDirection> cameFrom;
  // Each round moves one marker further. At a fork the first free direction in DIRECTIONS order
  // wins, and the walk ends when no unvisited marker is adjacent.
  while (static_cast<int>(chain.size()) < MAX_PATH_LEVELS) {
    MovingPlatformPathTile* next = nullptr;
    TileDirection stepDirection = TileDirection::Left;
    for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
      if (cameFrom && direction == *cameFrom) continue;
      auto* candidate =
          dynamic_cast<MovingPlatformPathTile*>(current->GetNeighborAtSameTileLevel(direction, true));
      // A marker met again would close the chain on itself.
      if (!candidate || std::find(chain.begin(), chain.end(), candidate) != chain.end()) continue;
      next = candidate;
      stepDirection = direction;
      break;
    }
    if (!next) break;
    PathLevel level;
    level.position = next->GetPosition();
    level.pathDirection = stepDirection;
    level.backPathDirection = TileDirectionUtils::GetOppositeDirection(stepDirection);
    // The marker is pushed only afterwards, so the size is still the old one: the first marker
    // finds an empty chain and becomes level 1, the second becomes level 2.
    _pathLevels[static_cast<int>(chain.size()) + 1] = std::move(level);
    chain.push_back(next);
    cameFrom = TileDirectionUtils::GetOppositeDirection(stepDirection);
    current = next;
  }
  // Only the last marker hands over its neighbours; levels in between keep none, as the platform
  // does not rest there. With an empty chain, level 0 already has the platform's own.
  if (!chain.empty()) CopyNeighbors(*chain.back(), _pathLevels[static_cast<int>(chain.size())]);
  // The markers leave the board: no tile lists them any more, and they take no guests.
  for (MovingPlatformPathTile* marker : chain) {
    for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
      const TileList* list = marker->GetOriginalNeighborsForDirection(direction);
      if (!list) continue;
      // The loop walks a copy, so it does not depend on the marker's list staying unchanged while
      // links are being removed.
      const TileList neighbors = *list;
      for (Tile* neighbor : neighbors)
        neighbor->RemoveNeighbor(TileDirectionUtils::GetOppositeDirection(direction), *marker);
    }
    marker->TakeOffBoard();
  }
  // From here on neighbour queries use the recorded ends instead of the tile's original lists.
  _isPathSetUp = true;
}

// ---- Set-up ----

void MovingPlatformTile::OnSetup() {
  _platformToggler.firstToggleLevel = 0;
  _platformToggler.secondToggleLevel = GetPathLength();
  _platformToggler.firstToggleDuration = moveDuration;
  _platformToggler.secondToggleDuration = moveDuration;
  _platformToggler.SetupFixed(GetObject(), false);
  _platformToggler.SetInitialState(true);
  _platformToggler.SetOnStarted([this](bool first) { OnTripStarted(first); });
  _platformToggler.SetOnLevelStarted(
      [this](bool first, int low, int high) { return OnStepStarted(first, low, high); });
  _platformToggler.SetOnLevelUpdate([this](float progress, bool, int, int) { OnStepUpdate(progress); });
  _platformToggler.SetOnLevelFinished([this](bool first, int level) { OnStepFinished(first, level); });
  _platformToggler.SetCanFinishLevel([this] { return !IsLevelPaused(GetScene()); });
  _platformToggler.SetOnFinished([this](bool first) { OnTripFinished(first); });

  engine::scene::Object& lampPart =
      EnsureMechanismPart(lamp, GetObject(), "Lamp", "PlatformLamp",
                          glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  // Without power or a one-trip limit there is no lamp toggler: IsLit stays false, and Activate
  // and Deactivate do nothing. A one-trip platform without power starts lit and goes dark once its
  // trip is over.
  const bool oneTrip = !bidirectional && !returnAfterUse;
  if (!canBeActivated && !oneTrip) return;
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(lampPart);
  _activityToggler->Setup(GetObject(), false);
  _activityToggler->SetInitialState(canBeActivated);
}

// ---- Riding ----

void MovingPlatformTile::OnZimborEntered() {
  // A waiting power change takes the place of this ride. If it is an activation that only allows
  // rides, Activate comes back here itself while Zimbor is present.
  if (ApplyPendingActivityState()) return;
  if (canBeActivated && !IsActive()) return;
  // A one-way platform takes riders only from its start; at the far end, stepping on does nothing.
  if (!bidirectional && !IsAtStartOrHeadingThere()) return;
  if (GetPathLength() == 0) return;
  _platformToggler.ToggleState();
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::MovingPlatformUsed);
}

void MovingPlatformTile::ReturnToStartAfterUse() {
  // This also turns back a platform still on its way out; one resting at the start is left alone.
  if (returnAfterUse && (IsTravelling() || !_platformToggler.IsFirstActive())) _platformToggler.SetFirst();
}

void MovingPlatformTile::OnZimborLeft() {
  ReturnToStartAfterUse();
  ApplyPendingActivityState();
}

void MovingPlatformTile::OnToolLeft() {
  ReturnToStartAfterUse();
  ApplyPendingActivityState();
}

void MovingPlatformTile::OnToolEntered() {
  // A tool alone never starts a ride.
  ApplyPendingActivityState();
}

// ---- Power ----

void MovingPlatformTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/,
                                               bool /*wasActive*/) {
  if (!canBeActivated) return;
  if (!bidirectional && !IsAtStartOrHeadingThere()) return;
  if (IsGuestEnteringOrLeaving()) {
    // One field holds the wait, so a later change replaces an earlier one: on then off before the
    // guest has settled leaves just Deactivating.
    _pendingActivityState = isActive ? PendingActivityState::Activating : PendingActivityState::Deactivating;
    return;
  }
  if (isActive) {
    Activate();
  } else {
    Deactivate();
  }
}

bool MovingPlatformTile::ApplyPendingActivityState() {
  const PendingActivityState pending = _pendingActivityState;
  if (pending == PendingActivityState::None) return false;
  // Cleared before acting, because Activate can call OnZimborEntered, which calls this method
  // again; with the state still set, the two would call each other without end.
  _pendingActivityState = PendingActivityState::None;
  if (pending == PendingActivityState::Activating) {
    Activate();
  } else {
    Deactivate();
  }
  return true;
}

void MovingPlatformTile::Activate() {
  if (!_activityToggler) return;
  _activityToggler->SetSecond();
  if (moveOnActivation) {
    if (GetPathLength() > 0) _platformToggler.SetSecond();
  } else if (IsZimborStrictlyPresent()) {
    // Power that only allows rides must also serve a Zimbor already standing here, for whom no new
    // arrival will come.
    OnZimborEntered();
  }
}

void MovingPlatformTile::Deactivate() {
  if (!_activityToggler) return;
  _activityToggler->SetFirst();
  if (moveOnActivation && GetPathLength() > 0) _platformToggler.SetFirst();
}

// ---- Trips ----

void MovingPlatformTile::LetGoOfEnd(PathLevel& level) {
  // Only the surrounding tiles' links back are cut: a tile in the left list loses the platform
  // from its right side. The level's own lists stay, so JoinEnd can restore the links later.
  for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    if (TileList* list = level.GetNeighborsForDirection(direction)) {
      for (Tile* tile : *list)
        tile->RemoveNeighbor(TileDirectionUtils::GetOppositeDirection(direction), *this);
    }
  }
}

void MovingPlatformTile::JoinEnd(PathLevel& level) {
  for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    if (TileList* list = level.GetNeighborsForDirection(direction)) {
      for (Tile* tile : *list) tile->AddNeighbor(TileDirectionUtils::GetOppositeDirection(direction), *this);
    }
  }
}

void MovingPlatformTile::OnTripStarted(bool isActivatingFirst) {
  // The instant set-up reports a start too; only a real trip leaves its end.
  if (!_platformToggler.IsTogglingState() || _isTripUnderWay) return;
  _isTripUnderWay = true;
  // The end left is the opposite of the destination: a trip to the start leaves the far end.
  LetGoOfEnd(RestingLevel(!isActivatingFirst));
  PlayMachineLoop(GetScene(), MachineLoop::MovingPlatform, sfx);
  if (fx) fx->Play();
}

bool MovingPlatformTile::OnStepStarted(bool isActivatingFirst, int firstLevel, int secondLevel) {
  // A level that is about to go away keeps the platform where it is.
  if (!CanHoldLevelSwitch(GetScene())) return false;
  HoldLevelSwitch(GetScene());
  _holdsLevelSwitch = true;
  const bool out = !isActivatingFirst;
  // The levels come as lower and upper in both directions, and the upper one stores the step
  // between them. Going back from level 2 to 1 therefore uses level 2's backPathDirection and the
  // negated travel.
  const PathLevel& upper = _pathLevels[secondLevel];
  const TileDirection direction = out ? upper.pathDirection : upper.backPathDirection;
  _currentFirstPosition = _pathLevels[firstLevel].position;
  _currentSecondPosition = upper.position;
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (zimbor && (IsZimborPresent() || IsZimborToolPresent())) {
    zimbor->TileUnderZimborOrToolWillMove(*this, direction);
    if (IsZimborPresent()) zimbor->MoveStarted(direction);
  }
  const glm::vec3 travel = _currentSecondPosition - _currentFirstPosition;
  PrepareGuestsMove(out ? travel : -travel, out);
  return true;
}

void MovingPlatformTile::OnStepUpdate(float progress) {
  // Progress 0 is the lower cell and 1 the upper one, whichever way the trip goes: between x = 2
  // and x = 3, progress 0.25 gives 2.25.
  SetPosition(glm::mix(_currentFirstPosition, _currentSecondPosition, progress));
  UpdateGuestsMove(progress);
}

void MovingPlatformTile::OnStepFinished(bool isActivatingFirst, int level) {
  SetPosition(_pathLevels[level].position);
  SnapToGrid();
  FinishGuestsMove(!isActivatingFirst, true);
  if (IsZimborPresent()) {
    if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->MoveFinished();
  }
  // Set once more after the snap and the guests' finish, so the platform ends the step on the
  // recorded path position.
  SetPosition(_pathLevels[level].position);
  // The hold lasts one step, so a three-step trip takes and releases it three times. The flag
  // keeps a finish without a hold from releasing one.
  if (_holdsLevelSwitch) {
    _holdsLevelSwitch = false;
    ReleaseLevelSwitch(GetScene());
  }
}

void MovingPlatformTile::OnTripFinished(bool isFirstActive) {
  if (!_isTripUnderWay) return;
  _isTripUnderWay = false;
  // Linking comes before the pending change is applied, because that change may start a new trip,
  // which has to unlink this end again. The trip flag is cleared earlier for the same reason: a
  // new start would otherwise be ignored.
  JoinEnd(RestingLevel(isFirstActive));
  if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->TileUnderZimborToolCouldChange(*this);
  ApplyPendingActivityState();
  StopMachineLoop(GetScene(), MachineLoop::MovingPlatform);
  if (fx) fx->Stop();
  if (!bidirectional && _activityToggler) _activityToggler->SetFirst();
}

}  // namespace game::mechanisms
