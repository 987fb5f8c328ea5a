/*
 * Shoves a row of guests one cell on when power arrives. TryPush has SetupTilesPushData collect
 * the row and what lies behind it, lets CanPush judge that record, and then starts the Push
 * routine, which reads the same fields until it ends. _isWorking keeps the record from being
 * rebuilt meanwhile. The toggler's second state means armed and its first means spent, so a push
 * needs the second state at rest. Guests are prepared, moved over fixed steps and then handed to
 * their new tiles.
 */
#include "game/mechanisms/pusher_tile.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/machine_services.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::TileDirectionUtils;
using board::ZimborGuest;

PusherTile::PusherTile() = default;

PusherTile::~PusherTile() = default;

// Stays false after the push itself until the toggler has come to rest in its second state again.
bool PusherTile::IsReady() const {
  return !_isWorking && _activityToggler && _activityToggler->IsSecondActive() &&
         !_activityToggler->IsTogglingState();
}

bool PusherTile::IsSettling() const {
  return _isWorking || (_activityToggler && _activityToggler->IsTogglingState());
}

board::Tile::SupportedActivity PusherTile::GetSupportedActivityInDirection(Tile&, board::TileDirection) {
  return SupportedActivity::Input;
}

// ---- Lifecycle ----

void PusherTile::OnSetup() {
  engine::scene::Object& arm =
      EnsureMechanismPart(pusherArm, GetObject(), "PusherArm", "PusherArm",
                          glm::vec3(0.0f, static_cast<float>(tileHeight) - 1.0f, 0.0f));
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(arm);
  _activityToggler->Setup(GetObject(), false);
  // False selects the second state, so the pusher starts out armed and pushOnStart can work.
  _activityToggler->SetInitialState(false);
  _pushDirection = GetOrientedTileDirection(PUSH_DIRECTION);
  // Taken once at rest, so Push can place the arm from a fixed base in each step and bring it back
  // without drift.
  _armBasePosition = arm.transform.GetPosition();
  _pushOffset = TileDirectionUtils::GetDirectionVector(_pushDirection) * pusherArmDistance;
}

void PusherTile::OnLevelStart() {
  if (pushOnStart) TryPush();
}

void PusherTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/, bool /*wasActive*/) {
  // Every notification that finds the pusher powered tries a push; one that comes while it pushes or
  // re-arms is not remembered.
  if (isActive) TryPush();
}

void PusherTile::TryPush() {
  // The order matters: the _isWorking test protects the row of a running push, and CanPush reads
  // what SetupTilesPushData has just written.
  if (_isWorking || !SetupTilesPushData() || !CanPush()) return;
  StartRoutine(Push());
}

// ---- The row in front ----

board::Tile* PusherTile::FindTileInFront(Tile& currentTile, int armTileLevel, NextTileType& nextTileType) {
  nextTileType = NextTileType::None;
  TileList* list = currentTile.GetNeighborsForDirection(_pushDirection);
  if (!list) return nullptr;
  for (Tile* tile : *list) {
    // The first tile in the list that fits decides. One lying exactly at the arm's level continues
    // the row, while one that merely reaches through that level is a wall. With neither, the type
    // stays None, which stands for the board's edge.
    if (tile->GetTileLevel() == armTileLevel) return tile;
    if (tile->IntersectsTileLevel(armTileLevel)) {
      nextTileType = NextTileType::Blockade;
      return nullptr;
    }
  }
  return nullptr;
}

// Walks from the pusher away along the push direction. With guests on A and B and a free tile C
// behind them, the row becomes {A, B}, _nextTile is C and the type is Empty. A false return leaves
// a partial row that must not be pushed.
bool PusherTile::SetupTilesPushData() {
  _tilesInFront.clear();
  _nextTile = nullptr;
  _nextTileType = NextTileType::None;
  _zimborSourceTile = nullptr;
  _zimborDestinationTile = nullptr;
  _zimborToolTile = nullptr;
  const int armLevel = GetArmTileLevel();
  Tile* current = this;
  while (true) {
    NextTileType type = NextTileType::None;
    Tile* next = FindTileInFront(*current, armLevel, type);
    if (!next) {
      _nextTileType = type;
      break;
    }
    if (next->IsGuestEnteringOrLeaving()) return false;
    if (next->IsGuestNotPresent()) {
      _nextTile = next;
      _nextTileType = NextTileType::Empty;
      break;
    }
    // Checks each hand-over inside the row. The one from the last tile to _nextTile is left to
    // CanPush, as it depends on how the row ends.
    if (!_tilesInFront.empty()) {
      Tile* previous = _tilesInFront.back();
      if (!previous->CanPassGuestsToTile(next, next->IsZimborPresent(), previous == _zimborToolTile))
        return false;
    }
    _tilesInFront.push_back(next);
    if (next->IsZimborPresent()) _zimborSourceTile = next;
    if (next->IsZimborToolPresent()) _zimborToolTile = next;
    // A row never loops back onto itself; a board with a ring of tiles stops here.
    if (_tilesInFront.size() > 4096) return false;
    current = next;
  }
  if (_zimborSourceTile)
    _zimborDestinationTile = _zimborSourceTile->GetNeighborAtSameTileLevel(_pushDirection, false);
  return true;
}

bool PusherTile::CanPush() {
  if (!_activityToggler || !_activityToggler->IsSecondActive() || _activityToggler->IsTogglingState())
    return false;
  if (!CanHoldLevelSwitch(GetScene())) return false;
  // With no guests to move the arm may strike out whatever lies ahead, so this comes before the
  // test of the row's end.
  if (_tilesInFront.empty()) return true;
  switch (_nextTileType) {
    case NextTileType::Empty:
      return CanNextTileAcceptLastGuest();
    case NextTileType::Blockade:
      return false;
    case NextTileType::None:
      break;
  }
  return AreLastTwoGuestsZimborWithTool();
}

bool PusherTile::CanNextTileAcceptLastGuest() {
  Tile* last = _tilesInFront.back();
  if (last->CanPassGuestsToTile(_nextTile, false, false)) return true;
  // The push will make Zimbor leave his tool to that tile, so ask as if it owned it already.
  if (last != _zimborToolTile || _zimborSourceTile) return false;
  // The simulation must be switched off again before returning, since this is only a question and
  // the push may still not happen.
  last->EnableZimborToolPossessionSimulation();
  const bool accepted = last->CanPassGuestsToTile(_nextTile, false, false);
  last->DisableZimborToolPossessionSimulation();
  return accepted;
}

bool PusherTile::AreLastTwoGuestsZimborWithTool() const {
  const std::size_t count = _tilesInFront.size();
  // In a row of three, Zimbor must be at index 1 and his tool at index 2, so that the tool is what
  // ends up over the edge.
  return count >= 2 && _tilesInFront[count - 2] == _zimborSourceTile &&
         _tilesInFront[count - 1] == _zimborToolTile;
}

board::Tile* PusherTile::GetTileAfter(std::size_t index) const {
  // The last tile of the row passes to _nextTile, which is null when the row ends at the edge.
  return index + 1 < _tilesInFront.size() ? _tilesInFront[index + 1] : _nextTile;
}

// ---- Pushing ----

void PusherTile::PrepareGuestsPush() {
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  _zimborPushedWithoutTool = false;
  // Zimbor is told beforehand only when he and his tool are not both in the row. Only when he is
  // pushed without it is a move of his own started, and the flag makes FinishGuestsPush end it.
  if (zimbor && _zimborToolTile && !_zimborSourceTile)
    zimbor->TileUnderZimborOrToolWillMove(*_zimborToolTile, _pushDirection);
  if (zimbor && _zimborSourceTile && !_zimborToolTile) {
    zimbor->TileUnderZimborOrToolWillMove(*_zimborSourceTile, _pushDirection);
    zimbor->MoveStarted(_pushDirection);
    _zimborPushedWithoutTool = true;
  }
  // At the edge there may be no destination, and then neither tile is locked. FinishGuestsPush
  // tests the same two fields, so the locks stay paired.
  if (_zimborSourceTile && _zimborDestinationTile) {
    _zimborSourceTile->LockZimborMovement();
    _zimborDestinationTile->LockZimborMovement();
  }
  const glm::vec3 offset = TileDirectionUtils::GetDirectionVector(_pushDirection);
  // Runs from the far end back to the pusher, so a tile's guests are dealt with before those
  // behind them move up. The unsigned index is tested before it is lowered: three tiles give 2, 1,
  // 0, and an empty row gives no pass.
  for (std::size_t i = _tilesInFront.size(); i-- > 0;) {
    _tilesInFront[i]->PrepareGuestsPassToTile(GetTileAfter(i), true);
    _tilesInFront[i]->PrepareGuestsMove(offset, true);
  }
}

void PusherTile::FinishGuestsPush() {
  // Far end first again, so each tile hands its guests on before it receives those from behind.
  for (std::size_t i = _tilesInFront.size(); i-- > 0;) {
    _tilesInFront[i]->FinishGuestsMove(true, true);
    _tilesInFront[i]->FinishGuestsPassToTile(GetTileAfter(i));
  }
  if (_zimborPushedWithoutTool) {
    if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->MoveFinished();
  }
  if (_zimborSourceTile && _zimborDestinationTile) {
    _zimborSourceTile->UnlockZimborMovement();
    _zimborDestinationTile->UnlockZimborMovement();
  }
}

engine::time::Routine PusherTile::Push() {
  // Set before the first wait, so a notification during the push is turned away by TryPush.
  _isWorking = true;
  HoldLevelSwitch(GetScene());
  PrepareGuestsPush();
  _activityToggler->SetFirst();
  PlaySfx(sfx);
  // A pushDuration of 0.5 gives 2 per second, so a step of 0.02 seconds adds 0.04. Zero or less
  // gets a huge speed instead of a division by zero.
  const float speed = pushDuration > 0.0f ? 1.0f / pushDuration : 1e6f;
  const engine::time::Clock& clock = GetScene().GetClock();
  float progress = 0.0f;
  while (progress < 1.0f) {
    // Progress 0.25 eases to about 0.15 and a reach of 0.29. At 0.5 the reach is 1, at 0.75 it is
    // back to 0.5.
    const float eased = animation::Ease::InOutSine(progress);
    // Out fast with the eased push, back slowly in a straight line.
    const float reach = eased < 0.5f ? 2.0f * eased : 1.0f - 2.0f * (progress - 0.5f);
    if (pusherArm) pusherArm->transform.SetPosition(_armBasePosition + _pushOffset * reach);
    for (Tile* tile : _tilesInFront) tile->UpdateGuestsMove(eased);
    co_await engine::time::NextFixedStep{};
    progress += clock.DeltaTime() * speed;
  }
  // The loop ends without drawing progress 1, so the arm is put back exactly here and
  // FinishGuestsPush completes the guests' move.
  if (pusherArm) pusherArm->transform.SetPosition(_armBasePosition);
  _activityToggler->SetSecond();
  FinishGuestsPush();
  ReleaseLevelSwitch(GetScene());
  while (IsLevelPaused(GetScene())) co_await engine::time::NextFrame{};
  // Cleared last, so power that arrives during the hand-over or a pause cannot start another push.
  _isWorking = false;
}

}  // namespace game::mechanisms
