/*
 * Carries the guests standing on a belt to the next tile in the convey direction. Arrivals,
 * departures, power and changes of the output tile lead to TryConvey, which starts the Convey
 * routine once CanConvey finds the way clear. Convey moves the guests each fixed step, and
 * FinishConvey then hands them to the destination and releases the sound loop and the level switch
 * hold. When the destination is also a belt, it is told beforehand that the movement continues, so
 * it skips the slow start. _isWorking guards the whole ride, and the toggler decides whether a
 * powered belt runs.
 */
#include "game/mechanisms/conveyor_tile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/machine_services.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::TileDirectionUtils;
using board::ZimborGuest;
using common::ZimborTextEvent;
using MachineLoop = board::ITileSounds::MachineLoop;

namespace {

constexpr const char* CONTINUATION_CHECK = "DisableConveyContinuation";
// A convey from rest runs at two thirds of the belt's speed while it eases in.
constexpr float FROM_REST_SPEED = 0.6666667f;

}  // namespace

ConveyorTile::ConveyorTile() = default;

ConveyorTile::~ConveyorTile() = default;

// Tests for "not first" instead of "second": the first state is the unpowered one, and the belt
// runs as soon as the toggler heads away from it.
bool ConveyorTile::IsRunning() const {
  if (!canBeActivated) return true;
  return _activityToggler && !_activityToggler->IsFirstActive();
}

bool ConveyorTile::IsSettling() const {
  return _isWorking || (_activityToggler && _activityToggler->IsTogglingState());
}

board::Tile::SupportedActivity ConveyorTile::GetSupportedActivityInDirection(Tile& tile,
                                                                             board::TileDirection) {
  if (!canBeActivated) return SupportedActivity::None;
  // Belts power each other along a line; no other kind takes power from a belt.
  return dynamic_cast<ConveyorTile*>(&tile) ? SupportedActivity::Any : SupportedActivity::Input;
}

// ---- Lifecycle ----

void ConveyorTile::OnSetup() {
  // Turns the belt's local side into a board direction; GetOutputTile and Convey both rely on the
  // result.
  _conveyDirection = GetOrientedTileDirection(CONVEY_DIRECTION);
  EnsureMechanismPart(belt, GetObject(), "Belt", "ConveyorBelt",
                      glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  // An always-on belt has no toggler, which is why the other methods test the pointer before using
  // it.
  if (!canBeActivated) return;
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(*belt);
  _activityToggler->Setup(GetObject(), false);
  // Power spreads along a line of belts one lighting at a time.
  _activityToggler->SetOnFinished([this](bool isFirstActive) {
    // The first state means dark, so reaching it withdraws power from the outputs, and reaching
    // the second passes it on. Acting at the end of the toggle is what delays each belt after the
    // one before.
    if (isFirstActive) {
      DeactivateOutputs();
    } else {
      ActivateOutputs(IsPermanentlyActive());
    }
  });
  _activityToggler->SetInitialState(true);
}

void ConveyorTile::OnLevelStart() {
  Tile* output = GetOutputTile();
  ObserveTileBlockState(output);
  // CanConvey compares levels, so an output that moves up or down must prompt a new try. A
  // neighbouring belt is left out of this watch.
  if (output && !dynamic_cast<ConveyorTile*>(output)) ObserveTileLevel(output);
  // Takes the present state once; from here on the blocked and unblocked callbacks keep the flag
  // up to date.
  _isOutputBlocked = output && output->IsTileBlocked();
  // Guests placed on the belt by the level ride from the start.
  TryConvey();
}

void ConveyorTile::OnZimborEntered() {
  TryConvey();
}

void ConveyorTile::OnZimborLeft() {
  // Tools left behind may go on now.
  TryConvey();
}

void ConveyorTile::OnToolEntered() {
  // Zimbor's side tool landed on a belt Zimbor is not on: the belt takes it and carries it off.
  if ((!IsZimborPresent() || _finishingZimborConvey) && IsZimborToolPresent() && GetPresentToolsCount() == 1)
    TakeToolFromZimbor();
  TryConvey();
}

void ConveyorTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/, bool /*wasActive*/) {
  if (!_activityToggler) return;
  // Negated because true selects the toggler's first, dark state.
  _activityToggler->SetState(!isActive);
  // Losing power lets a convey under way finish.
  if (isActive) TryConvey();
}

void ConveyorTile::OnObservedTileBlocked(Tile& /*tile*/) {
  _isOutputBlocked = true;
}

void ConveyorTile::OnObservedTileUnblocked(Tile& /*tile*/) {
  // Cleared before the try, since CanConvey refuses while the flag is set.
  _isOutputBlocked = false;
  TryConvey();
}

void ConveyorTile::OnObservedTileLevelChanged(Tile& /*tile*/) {
  TryConvey();
}

// ---- Conveying ----

bool ConveyorTile::CanConvey() {
  // The ride itself counts as work, and guests still stepping on or off must settle first; their
  // arrival or departure calls TryConvey again.
  if (_isOutputBlocked || _isWorking || IsGuestEnteringOrLeaving()) return false;
  if (!IsRunning()) return false;
  if (!CanHoldLevelSwitch(GetScene())) return false;
  Tile* output = GetOutputTile();
  // Guests slide over level ground only.
  if (!output || output->GetEffectiveTileLevel() != GetTileLevel()) return false;
  return CanPassGuestsToTile(output, false, false);
}

void ConveyorTile::TryConvey() {
  if (!CanConvey()) return;
  // Stops the pending timer from clearing _continuedConvey in the middle of the ride; Convey
  // clears the flag itself at the end.
  CancelInvoke(CONTINUATION_CHECK);
  // Read before the routine starts, so the report describes the guests as they stood before the
  // convey touched them.
  const bool withZimbor = IsZimborPresent();
  StartRoutine(Convey());
  board::ReportCommentary(GetScene(),
                          withZimbor ? ZimborTextEvent::ConveyingZimbor : ZimborTextEvent::ConveyingTool);
}

void ConveyorTile::ConveyWillContinue() {
  _continuedConvey = true;
  StartConveyContinuationCheck();
}

void ConveyorTile::StartConveyContinuationCheck() {
  // Restarts the window, so a second arrival gets the full 0.1 seconds instead of what the first
  // one left over.
  CancelInvoke(CONTINUATION_CHECK);
  Invoke(
      CONTINUATION_CHECK, [this] { DisableConveyContinuation(); }, CONTINUATION_SECONDS);
}

engine::time::Routine ConveyorTile::Convey() {
  _isWorking = true;
  HoldLevelSwitch(GetScene());
  const bool withZimbor = IsZimborPresent();
  Tile* destination = GetOutputTile();
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (withZimbor && zimbor) {
    zimbor->TileUnderZimborWillMove(*this, _conveyDirection);
    zimbor->MoveStarted(_conveyDirection);
  }
  PrepareGuestsPassToTile(destination, false);
  PrepareGuestsMove(TileDirectionUtils::GetDirectionVector(_conveyDirection), true);
  PlayMachineLoop(GetScene(), MachineLoop::Conveyor, sfx);
  // A duration of 0 or less becomes a speed so high that one ordinary fixed step ends the ride:
  // 0.02 seconds already gives a progress far above 1.
  const float speed = conveyDuration > 0.0f ? 1.0f / conveyDuration : 1e6f;
  float progress = 0.0f;
  UpdateGuestsMove(0.0f);
  const engine::time::Clock& clock = GetScene().GetClock();
  while (true) {
    co_await engine::time::NextFixedStep{};
    const float seconds = clock.DeltaTime();
    // With the default 0.7 seconds, a continued ride takes about 0.7 seconds, while one from rest
    // advances at two thirds of that rate and takes about 1.05.
    progress += seconds * speed * (_continuedConvey ? 1.0f : FROM_REST_SPEED);
    TurnRollers(seconds);
    if (progress >= 1.0f) break;
    UpdateGuestsMove(_continuedConvey ? progress : animation::Ease::AccelerateToLinear(progress));
  }
  _continuedConvey = false;
  // Must precede FinishConvey: handing over the guests can make the next belt start at once, and
  // it has to know by then that they arrive moving.
  if (auto* next = dynamic_cast<ConveyorTile*>(destination)) next->ConveyWillContinue();
  // Cleared before the guests are released, because CanZimborMove, CanZimborGrabTool and
  // HasToolToGive all refuse while it is set.
  _isWorking = false;
  FinishConvey(destination, withZimbor);
}

void ConveyorTile::FinishConvey(Tile* destination, bool withZimbor) {
  FinishGuestsMove(true, true);
  if (withZimbor) {
    // Marks the moment in which Zimbor's move ends but the guests are not yet handed over. A side
    // tool landing during MoveFinished is then taken by the belt even though Zimbor still counts
    // as present.
    _finishingZimborConvey = true;
    if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene())) zimbor->MoveFinished();
    _finishingZimborConvey = false;
  }
  FinishGuestsPassToTile(destination);
  StopMachineLoop(GetScene(), MachineLoop::Conveyor);
  // Pairs with the hold taken at the start of Convey and comes last, so the level cannot switch
  // before the hand-over is done.
  ReleaseLevelSwitch(GetScene());
}

void ConveyorTile::TurnRollers(float seconds) {
  // At the default one turn per second, a step of 0.02 seconds turns each roller by -7.2 degrees.
  const float degrees = -rollersRps * 360.0f * seconds;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
  for (engine::scene::Object* roller : rollers) {
    if (roller) roller->transform.SetLocalRotation(roller->transform.GetLocalRotation() * turn);
  }
}

}  // namespace game::mechanisms
