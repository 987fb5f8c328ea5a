/*
 * Moves a tile and its guests vertically between a lowest and a highest level. The multi-level
 * toggler owns the travel: guest and power events only choose its target state, and its callbacks
 * move the tile, carry the guests and run sound and effects. Each level step is prepared in
 * OnElevatorLevelStarted, advanced in OnElevatorLevelUpdate and closed in OnElevatorLevelFinished,
 * with _isStepPrepared linking the three. Power changes that arrive while a guest is entering or
 * leaving are stored and applied by the next guest event. Two further togglers light the lamp and
 * the shaft, and exist only when the elevator can be activated.
 */
#include "game/mechanisms/elevator_tile.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/board_layers.h"
#include "game/board/commentary_report.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/machine_services.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::ZimborGuest;
using MachineLoop = board::ITileSounds::MachineLoop;

ElevatorTile::ElevatorTile() = default;

ElevatorTile::~ElevatorTile() = default;

board::Tile::SupportedActivity ElevatorTile::GetSupportedActivityInDirection(Tile&, board::TileDirection) {
  return canBeActivated ? SupportedActivity::Input : SupportedActivity::None;
}

bool ElevatorTile::CanZimborEnter(bool willToolBeBelow) {
  return Tile::CanZimborEnter(willToolBeBelow) && !IsTravelling();
}

std::int32_t ElevatorTile::GetSolverState() const {
  // Packs three values into separate bits: bit 0 is set when heading for the upper end, bits 1 and
  // 2 hold the pending change, and bit 3 is the lamp. Heading up with Deactivating pending and the
  // lamp lit gives 1 + 4 + 8 = 13. A further pending value above 3 would run into the lamp's bit.
  return (_elevatorToggler.IsFirstActive() ? 0 : 1) |
         (static_cast<std::int32_t>(_pendingActivityState) << 1) | (IsLit() ? 8 : 0);
}

bool ElevatorTile::IsSettling() const {
  return IsTravelling() || (_activityToggler && _activityToggler->IsTogglingState());
}

// ---- Set-up ----

void ElevatorTile::OnSetup() {
  _elevatorToggler.firstToggleLevel = minElevation;
  // A maximum below the minimum is raised to it, so the second state never lies under the first: 2
  // and 1 become 2 and 2.
  _elevatorToggler.secondToggleLevel = maxElevation < minElevation ? minElevation : maxElevation;
  _elevatorToggler.firstToggleDuration = elevationDuration;
  _elevatorToggler.secondToggleDuration = elevationDuration;
  _elevatorToggler.SetupFixed(GetObject(), false);
  // The callbacks capture this, which holds because the toggler is a member and lives no longer
  // than the tile.
  _elevatorToggler.SetOnStarted([this](bool first) { OnElevatorStarted(first); });
  _elevatorToggler.SetOnLevelStarted(
      [this](bool first, int low, int high) { return OnElevatorLevelStarted(first, low, high); });
  _elevatorToggler.SetOnLevelUpdate(
      [this](float progress, bool, int low, int high) { OnElevatorLevelUpdate(progress, low, high); });
  _elevatorToggler.SetOnLevelFinished(
      [this](bool first, int level) { OnElevatorLevelFinished(first, level); });
  _elevatorToggler.SetOnFinished([this](bool) { OnElevatorFinished(); });
  // Set without animation, before the callbacks could see a travel.
  _initialStateDown = GetElevationLevel() == minElevation;
  _isTravelling = false;
  _elevatorToggler.SetInitialState(_initialStateDown);

  const glm::vec3 position = GetPosition();
  engine::scene::Object& base =
      EnsureMechanismPart(elevatorBase, GetObject(), "ElevatorBase", "ElevatorShaft", glm::vec3(0.0f));
  // Set in world coordinates at the lowest level, so the shaft stands at the bottom even when the
  // tile starts higher up.
  base.transform.SetPosition(glm::vec3(position.x, static_cast<float>(minElevation), position.z));
  engine::scene::Object& lampPart =
      EnsureMechanismPart(lamp, GetObject(), "Lamp", "ElevatorLamp",
                          glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  // Without power there are no light togglers; SetLooks, ActivateElevator and DeactivateElevator
  // rely on null pointers to do nothing then.
  if (!canBeActivated) return;
  const auto makeToggler = [this](engine::scene::Object& target) {
    auto toggler = std::make_unique<animation::ActivityShaderToggler>();
    toggler->firstToggleDuration = elevationDuration;
    toggler->secondToggleDuration = elevationDuration;
    toggler->OverrideTarget(target);
    toggler->Setup(GetObject(), false);
    return toggler;
  };
  _activityToggler = makeToggler(lampPart);
  _elevatorBaseActivityToggler = makeToggler(base);
  // An unpowered elevator starts lit in one case only: downStatIsInactive is set and it starts
  // raised. Power then lowers it and turns the light off, so the light follows the height instead
  // of the power.
  const bool lit = downStatIsInactive && !_initialStateDown;
  _activityToggler->SetInitialState(!lit);
  _elevatorBaseActivityToggler->SetInitialState(!lit);
}

void ElevatorTile::OnLevelStart() {
  // The shaft stays where it stands while the tile travels.
  if (elevatorBase) elevatorBase->transform.SetParent(nullptr, true);
}

void ElevatorTile::OnLevelUnload() {
  // Back with the tile, so the shaft leaves with it in the hide animation.
  if (elevatorBase) elevatorBase->transform.SetParent(&GetObject().transform, true);
}

// ---- Rules ----

bool ElevatorTile::CanElevatorMoveToAnotherLevel() const {
  // With levels 0 to 1, Up allows a start from 0 only, Down from 1 only, and UpDown from either.
  // When both limits equal the current level, none of them allows a move.
  const int level = GetElevationLevel();
  switch (elevatorDirection) {
    case ElevatorDirection::Up:
      return level < maxElevation;
    case ElevatorDirection::Down:
      return level > minElevation;
    case ElevatorDirection::UpDown:
      break;
  }
  return level < maxElevation || level > minElevation;
}

void ElevatorTile::OnZimborEntered() {
  // A stored power change takes the place of the usual reaction to stepping on; doing both could
  // toggle the elevator twice for one step.
  if (ApplyPendingActivityState()) return;
  if (!canElevateWithZimbor || (canBeActivated && !IsActive()) || !CanElevatorMoveToAnotherLevel()) return;
  _elevatorToggler.ToggleState();
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::ElevatorUsed);
}

void ElevatorTile::OnZimborLeft() {
  // The return is requested first, so a stored power change applied afterwards has the last word
  // on the target.
  if (returnAfterUse) _elevatorToggler.SetState(_initialStateDown);
  ApplyPendingActivityState();
}

void ElevatorTile::OnToolEntered() {
  ApplyPendingActivityState();
}

void ElevatorTile::OnToolLeft() {
  ApplyPendingActivityState();
}

// ---- Power ----

void ElevatorTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/, bool /*wasActive*/) {
  if (!canBeActivated) return;
  // Only the newest change is kept: power that comes and goes during one step leaves just
  // Deactivating. The guest handlers apply it once the step is over.
  if (IsGuestEnteringOrLeaving()) {
    _pendingActivityState = isActive ? PendingActivityState::Activating : PendingActivityState::Deactivating;
    return;
  }
  if (isActive) {
    ActivateElevator();
  } else {
    DeactivateElevator();
  }
}

bool ElevatorTile::ApplyPendingActivityState() {
  const PendingActivityState pending = _pendingActivityState;
  if (pending == PendingActivityState::None) return false;
  // Cleared before acting, because ActivateElevator may call OnZimborEntered, which comes back
  // here and would otherwise apply the same change again without end.
  _pendingActivityState = PendingActivityState::None;
  if (pending == PendingActivityState::Activating) {
    ActivateElevator();
  } else {
    DeactivateElevator();
  }
  return true;
}

void ElevatorTile::SetLooks(bool lit) {
  // Negated because the toggler's first state is the dark one.
  if (_activityToggler) _activityToggler->SetState(!lit);
  if (_elevatorBaseActivityToggler) _elevatorBaseActivityToggler->SetState(!lit);
}

void ElevatorTile::ActivateElevator() {
  if (!_activityToggler) return;
  // The exact opposite of the unpowered look chosen in OnSetup and DeactivateElevator, so the two
  // must be changed together.
  SetLooks(!(downStatIsInactive && !_initialStateDown));
  if (elevateOnActivation) {
    // Power sends the elevator to the end opposite its start, so one that starts raised goes down
    // when activated.
    _elevatorToggler.SetState(!_initialStateDown);
  } else if (IsZimborStrictlyPresent()) {
    // Here power only permits the ride. Zimbor may have stepped on before it came, so his arrival
    // is replayed now.
    OnZimborEntered();
  }
}

void ElevatorTile::DeactivateElevator() {
  if (!_activityToggler) return;
  SetLooks(downStatIsInactive && !_initialStateDown);
  if (elevateOnActivation) _elevatorToggler.SetState(_initialStateDown);
}

// ---- Travel ----

void ElevatorTile::OnElevatorStarted(bool isActivatingFirst) {
  // The toggler's instant set-up reports a start too; only a real travel sounds.
  if (!_elevatorToggler.IsTogglingState()) return;
  _isTravelling = true;
  PlayMachineLoop(GetScene(), MachineLoop::Elevator, sfx);
  // The effect accompanies upward travel only, as the second state is the upper end.
  if (fx && !isActivatingFirst) fx->Play();
}

bool ElevatorTile::IsBlockedAbove() {
  // Counts up to the topmost occupied cell: the tile, then Zimbor, then a tool carried in the same
  // column. With the tile at level 0 and both on it, top becomes 2.
  int top = GetEffectiveTileLevel();
  if (IsZimborPresent()) {
    ++top;
    const ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
    const bool toolInColumn = zimbor && IsZimborToolPresent() &&
                              (zimbor->GetToolDirection() == board::ToolDirection::Above ||
                               zimbor->GetToolDirection() == board::ToolDirection::Below);
    if (toolInColumn) ++top;
  }
  // A short ray through the cell above the stack, from its top down to its floor.
  const glm::vec3 position = GetPosition();
  // For top 2 the ray runs from 3.45 down to 2.55. It stays inside cell 3, short of both borders,
  // so the stack's own tool in cell 2 is not hit.
  const engine::physics::Ray ray{glm::vec3(position.x, static_cast<float>(top + 1) + 0.45f, position.z),
                                 glm::vec3(0.0f, -1.0f, 0.0f)};
  engine::physics::RaycastHit hit;
  return GetScene().GetPhysics().Raycast(ray, 0.9f, board::TILE_LAYER_MASK | board::TOOL_LAYER_MASK, hit);
}

bool ElevatorTile::OnElevatorLevelStarted(bool isActivatingFirst, int /*firstLevel*/, int /*secondLevel*/) {
  const bool up = !isActivatingFirst;
  // Reset before the block test, so a step that turns back leaves the update and finish callbacks
  // without guests to move.
  _isStepPrepared = false;
  if (up && IsBlockedAbove()) {
    // Lifting on would push the stack into what lies above: the elevator turns back to its lowest
    // stop instead of running through it.
    _elevatorToggler.SetFirst();
    return true;
  }
  _isStepPrepared = true;
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (zimbor && (IsZimborPresent() || IsZimborToolPresent())) {
    zimbor->TileUnderZimborOrToolWillElevate(*this, up);
    if (IsZimborPresent()) zimbor->ElevationStarted(up);
  }
  // A step under way delays the switch to another level until it has ended.
  HoldLevelSwitch(GetScene());
  // Remembers that this step took a hold, so OnElevatorLevelFinished gives back exactly one.
  _holdsLevelSwitch = true;
  // The step's progress runs from the lower level to the upper one whichever way it goes.
  PrepareGuestsMove(glm::vec3(0.0f, up ? 1.0f : -1.0f, 0.0f), up);
  return true;
}

void ElevatorTile::OnElevatorLevelUpdate(float progress, int firstLevel, int secondLevel) {
  if (!_isStepPrepared) return;
  const glm::vec3 position = GetPosition();
  // Interpolates from the lower level: between 1 and 2, progress 0.25 gives 1.25 on the way up as
  // well as down.
  const float height =
      static_cast<float>(firstLevel) + (static_cast<float>(secondLevel - firstLevel) * progress);
  SetPosition(glm::vec3(position.x, height, position.z));
  UpdateGuestsMove(progress);
}

void ElevatorTile::OnElevatorLevelFinished(bool isActivatingFirst, int level) {
  const bool up = !isActivatingFirst;
  const glm::vec3 position = GetPosition();
  // Lands on the exact level, which removes any rounding left by the updates; this also happens
  // for a step that was not prepared.
  SetPosition(glm::vec3(position.x, static_cast<float>(level), position.z));
  if (!_isStepPrepared) return;
  _isStepPrepared = false;
  // Closes the guests' move in the same direction as it was prepared, before Zimbor is told that
  // the step has ended.
  FinishGuestsMove(up, true);
  if (IsZimborPresent()) {
    if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->ElevationFinished(up);
  }
  // The hold lasts for one level step and not the whole travel, so a waiting level switch can come
  // between two steps.
  if (_holdsLevelSwitch) {
    _holdsLevelSwitch = false;
    ReleaseLevelSwitch(GetScene());
  }
}

void ElevatorTile::OnElevatorFinished() {
  // Ignores an end without a real start, as with the instant set-up, so no loop is stopped that
  // was never started.
  if (!_isTravelling) return;
  _isTravelling = false;
  StopMachineLoop(GetScene(), MachineLoop::Elevator);
  if (fx) fx->Stop();
  if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->TileUnderZimborToolCouldChange(*this);
  // Reported once the whole travel is over, not after each step, and after _isTravelling has been
  // cleared.
  TileLevelHasChanged();
}

}  // namespace game::mechanisms
