/*
 * Sends the bottom guest of this tile to the output tile of a partner teleport. Entering guests
 * and changes of the observed output tile all lead to TryTeleport, which checks both ends, spends
 * a use and starts the Teleport routine. That routine reserves the output tile, sinks the real
 * guest while an impostor rises at the partner, and hands over to Finish, which places the guest
 * and switches off a used-up teleport. _isWorking blocks a second transfer and Zimbor's movement
 * meanwhile, and the partner's output direction must be set up before the level starts.
 */
#include "game/mechanisms/teleport_tile.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/level_events.h"
#include "game/board/tile_level.h"
#include "game/board/tool.h"
#include "game/board/zimbor_guest.h"

namespace game::mechanisms {

using board::Tool;
using board::ZimborGuest;

namespace {

bool TakesZimbor(TeleportTile::TeleportType type) {
  return type == TeleportTile::TeleportType::ZimborAndTool || type == TeleportTile::TeleportType::ZimborOnly;
}

bool TakesTools(TeleportTile::TeleportType type) {
  return type == TeleportTile::TeleportType::ZimborAndTool || type == TeleportTile::TeleportType::ToolOnly;
}

}  // namespace

TeleportTile::TeleportTile() = default;

TeleportTile::~TeleportTile() = default;

// Zimbor must not walk off while the routine is sinking him.
bool TeleportTile::CanZimborMove() const {
  return !_isWorking && Tile::CanZimborMove();
}

bool TeleportTile::CanZimborEnter(bool willToolBeBelow) {
  return !_isWorking && Tile::CanZimborEnter(willToolBeBelow);
}

std::int32_t TeleportTile::GetSolverState() const {
  // Unlimited teleports have one state; the others count down to 0.
  return teleportUseCount < 0 ? -1 : teleportUseCount;
}

void TeleportTile::OnDestroy() {
  // The reference is weak and is cleared by Finish, so this only acts on a transfer cut short.
  if (engine::scene::Object* impostor = _impostor.Get()) GetScene().Destroy(*impostor);
  _impostor = nullptr;
}

void TeleportTile::OnSetup() {
  // Only a limited teleport can go dark, so unlimited ones get no toggler of their own. The
  // partner gets one here as well, since an unlimited partner can still be switched off by this
  // teleport.
  if (teleportUseCount > 0) {
    BuildActivityToggler();
    if (otherTeleport && !otherTeleport->_activityToggler) otherTeleport->BuildActivityToggler();
  }
  _teleportOutputDirection = GetOrientedTileDirection(TELEPORT_OUTPUT_DIRECTION);
  ShowUsesLeft();
}

void TeleportTile::BuildActivityToggler() {
  if (teleportPlane) {
    if (auto* renderer = teleportPlane->GetBehaviour<engine::render::MeshRenderer>()) {
      _teleportPlaneMaterial = renderer->GetMaterial();
      _teleportPlaneActivityId = engine::render::Material::PropertyToID("_Activity");
    }
  }
  _activityToggler = std::make_unique<animation::GenericToggler>();
  _activityToggler->firstToggleDuration = depletionAnimationDuration;
  _activityToggler->secondToggleDuration = depletionAnimationDuration;
  _activityToggler->Setup(GetObject(), false);
  // Active from the start, set before the callbacks so that none fires.
  _activityToggler->SetInitialState(false);
  _activityToggler->SetOnStarted([this](bool isActivatingFirst) {
    if (isActivatingFirst && fx) fx->Stop();
  });
  _activityToggler->SetOnUpdate([this](float progress, bool /*isActivatingFirst*/) {
    ShowActivity(animation::Ease::InOutSine(progress));
  });
  _activityToggler->SetOnFinished([this](bool isFirstActive) {
    // Writes the exact end value: 0 in the first, dark state and 1 in the second, active one.
    ShowActivity(isFirstActive ? 0.0f : 1.0f);
    if (!isFirstActive && fx) fx->Play();
  });
}

void TeleportTile::ShowActivity(float activity) {
  if (_teleportPlaneMaterial) _teleportPlaneMaterial->SetFloat(_teleportPlaneActivityId, activity);
}

void TeleportTile::ShowUsesLeft() {
  for (std::size_t i = 0; i < useMarks.size(); ++i) {
    if (!useMarks[i]) continue;
    // With 2 uses left and three marks, marks 0 and 1 stay and mark 2 is hidden; a negative count
    // shows them all.
    const bool shown = teleportUseCount < 0 || static_cast<int>(i) < teleportUseCount;
    useMarks[i]->SetActive(shown);
  }
}

// Does not change the use count itself, so callers set it to 0 first; otherwise the marks would
// still show uses.
void TeleportTile::DisableTeleport() {
  if (_activityToggler) _activityToggler->SetFirst();
  ShowUsesLeft();
}

// Waits for level start because the partner's output direction is only worked out in its OnSetup.
// The blocked flag is read once here, and the two block callbacks keep it current afterwards.
void TeleportTile::OnLevelStart() {
  if (!otherTeleport) return;
  Tile* observed = otherTeleport->GetOutputTile();
  if (!observed) return;
  ObserveTileBlockState(observed);
  ObserveTileLevel(observed);
  _isOutputBlocked = observed->IsTileBlocked();
}

void TeleportTile::OnZimborEntered() {
  TryTeleport();
}

void TeleportTile::OnToolEntered() {
  TryTeleport();
}

void TeleportTile::OnObservedTileBlocked(Tile& /*tile*/) {
  _isOutputBlocked = true;
}

void TeleportTile::OnObservedTileUnblocked(Tile& /*tile*/) {
  // Cleared before the retry, which CanBeUsed would otherwise refuse.
  _isOutputBlocked = false;
  TryTeleport();
}

void TeleportTile::OnObservedTileLevelChanged(Tile& /*tile*/) {
  TryTeleport();
}

glm::vec3 TeleportTile::GetTeleportPosition() const {
  return GetPosition() + glm::vec3(0.0f, static_cast<float>(tileHeight + teleportOutputTileLevel), 0.0f);
}

glm::vec3 TeleportTile::GetOutputPosition() const {
  return GetTeleportPosition() + board::TileDirectionUtils::GetDirectionVector(_teleportOutputDirection);
}

board::Tile* TeleportTile::GetOutputTile() {
  return GetNeighbor(_teleportOutputDirection);
}

int TeleportTile::GetOutputTileLevel() const {
  // A guest stands one level above the tile's top; the output raises that.
  return GetTileLevel() + 1 + teleportOutputTileLevel;
}

// The checks shared by both guest kinds. The heights must match exactly: a partner at level 0 with
// an output level of 1 gives 0 + 1 + 1 = 2, so the output tile's effective level must be 1.
bool TeleportTile::CanBeUsed() {
  if (!otherTeleport || _isWorking || _isOutputBlocked || teleportUseCount == 0) return false;
  Tile* output = otherTeleport->GetOutputTile();
  if (!output || otherTeleport->GetOutputTileLevel() != output->GetEffectiveTileLevel() + 1) return false;
  const board::ILevelEvents* level = board::ILevelEvents::Of(GetScene());
  return !level || level->CanAddObjectPreventingUnloadAnimation();
}

// Both ends must take Zimbor. A held tool must be one he can put down, because Teleport makes him
// leave it; he arrives without it, hence the false passed to CanZimborEnter.
bool TeleportTile::CanSendZimbor() {
  if (!CanBeUsed() || !TakesZimbor(teleportType) || !TakesZimbor(otherTeleport->teleportType)) return false;
  const ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (!zimbor || (zimbor->HasTool() && !zimbor->CanLeaveTool())) return false;
  Tile* output = otherTeleport->GetOutputTile();
  return output && output->CanZimborEnter(false);
}

bool TeleportTile::CanSendTool() {
  if (!CanBeUsed() || !TakesTools(teleportType) || !TakesTools(otherTeleport->teleportType)) return false;
  Tile* output = otherTeleport->GetOutputTile();
  // The tool travels alone, so the count is 1, and Zimbor on the output tile is not ignored.
  return output && output->CanToolEnter(1, false);
}

// Considers only the bottom guest and does nothing when a check fails, so it can be called after
// any change that might unblock the transfer.
void TeleportTile::TryTeleport() {
  const GuestType guest = GetBottomGuestType();
  if (guest == GuestType::None) return;
  if (guest == GuestType::Zimbor ? !CanSendZimbor() : !CanSendTool()) return;
  // Spent at the start of the transfer; a negative, unlimited count is never touched. The
  // switch-off for a count of 0 waits until Finish.
  if (teleportUseCount > 0) --teleportUseCount;
  ShowUsesLeft();
  StartRoutine(Teleport(guest));
  board::ReportCommentary(GetScene(), guest == GuestType::Tool ? common::ZimborTextEvent::TeleportingTool
                                                               : common::ZimborTextEvent::TeleportingZimbor);
}

// Relies on TryTeleport having just checked that the partner and its output tile exist, as neither
// is tested again here.
engine::time::Routine TeleportTile::Teleport(GuestType guest) {
  engine::scene::Scene& scene = GetScene();
  const engine::time::Clock& clock = scene.GetClock();
  board::ILevelEvents* level = board::ILevelEvents::Of(scene);
  ZimborGuest* zimbor = ZimborGuest::Of(scene);
  TeleportTile& partner = *otherTeleport;
  Tile* outputTile = partner.GetOutputTile();
  _isWorking = true;
  // Holds back the unload animation for the whole transfer; the matching Remove call follows
  // Finish and must stay paired with this one.
  if (level) level->AddObjectPreventingUnloadAnimation();
  const float speed = teleportDuration > 0.0f ? 1.0f / teleportDuration : 0.0f;

  // Zimbor's tool stays behind: a tool over him drops onto the entrance, a side tool where it rests.
  if (zimbor && zimbor->HasTool() && (guest == GuestType::Zimbor || IsBottomToolPossessedByZimbor())) {
    if (zimbor->GetToolDirection() == board::ToolDirection::Above) zimbor->SetTileBelowTool(this);
    zimbor->LeaveTool();
  } else if (zimbor && zimbor->HasTool() && IsZimborPresent()) {
    // Zimbor on top of the tool that goes sinks with it, and his side tool cannot follow him down.
    if (zimbor->GetToolDirection() != board::ToolDirection::Below) zimbor->LeaveTool();
  }

  Tool* tool = guest == GuestType::Tool ? GetBottomTool() : nullptr;
  engine::WeakRef<Tool> toolRef(tool);
  if (tool) tool->SetIsReady(false);
  const glm::vec3 impostorStart = partner.GetTeleportPosition();
  const glm::vec3 impostorEnd = partner.GetOutputPosition();
  engine::scene::Object* impostor = nullptr;
  if (tool) {
    impostor = &tool->CreateImpostor();
  } else if (zimbor) {
    impostor = &zimbor->CreateImpostor("Zimbor");
  }
  _impostor = impostor;

  // The output tile is told about the arrival before the first wait, so it knows of the coming
  // guest during the whole move.
  if (tool) {
    outputTile->ToolWillEnter();
    ToolWillLeave();
  } else {
    outputTile->ZimborWillEnter();
    ZimborWillLeave();
  }
  PrepareGuestsMove(glm::vec3(0.0f, -1.0f, 0.0f), true);
  PlaySfx(sfx);

  float progress = 0.0f;
  // A duration of zero or less gives speed 0, which skips the motion and finishes at once.
  while (progress < 1.0f && speed > 0.0f) {
    const float eased = animation::Ease::InCubic(progress);
    UpdateGuestsMove(eased);
    if (engine::scene::Object* shown = _impostor.Get())
      shown->transform.SetPosition(glm::mix(impostorStart, impostorEnd, eased));
    co_await engine::time::NextFixedStep{};
    progress += clock.GetFixedDeltaTime() * speed;
  }
  // Must be cleared before the closing TryTeleport, which would otherwise be refused.
  _isWorking = false;
  Finish(guest, toolRef.Get(), outputTile);
  if (level) level->RemoveObjectPreventingUnloadAnimation();
  while (level && level->IsGamePaused()) co_await engine::time::NextFixedStep{};
  // A second guest may be waiting: Zimbor on top of the tool that has just gone.
  TryTeleport();
}

// Swaps the impostor for the real guest. If the tool was destroyed on the way, nothing is placed,
// but the impostor is still removed and a used-up teleport still goes dark.
void TeleportTile::Finish(GuestType guest, Tool* tool, Tile* outputTile) {
  engine::scene::Scene& scene = GetScene();
  FinishGuestsMove(true, true);
  if (engine::scene::Object* impostor = _impostor.Get()) scene.Destroy(*impostor);
  _impostor = nullptr;
  const glm::vec3 output = otherTeleport->GetOutputPosition();
  if (guest == GuestType::Tool && tool) {
    tool->SetIsReady(true);
    ReleaseBottomTool(true);
    // Placed and snapped before ToolEntered, so the output tile receives the tool at its final
    // position.
    tool->GetTransform().SetPosition(output);
    tool->SnapToGrid();
    outputTile->ToolEntered(*tool);
  } else if (guest == GuestType::Zimbor) {
    if (ZimborGuest* zimbor = ZimborGuest::Of(scene)) {
      zimbor->SetPosition(output);
      zimbor->SnapToGrid();
      zimbor->SetCurrentTile(outputTile, false);
    }
  }
  TrySwitchOff();
}

// Acts only at exactly 0, so unlimited teleports never switch off.
void TeleportTile::TrySwitchOff() {
  if (teleportUseCount != 0) return;
  DisableTeleport();
  if (disableOtherTeleport && otherTeleport) {
    // Set to 0 before DisableTeleport so that the partner's marks vanish and CanBeUsed refuses it,
    // even if it was unlimited.
    otherTeleport->teleportUseCount = 0;
    otherTeleport->DisableTeleport();
  }
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::TeleportDeactivated);
}

}  // namespace game::mechanisms
