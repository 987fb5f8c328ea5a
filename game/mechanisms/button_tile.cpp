/*
 * Turns guests entering and leaving into a pressed state, and that state into power for the
 * outputs and movement of the cap. The entry and leave handlers decide by button type and go
 * through SetPressState, which ignores repeats and hands over to UpdateActivity, the one place
 * that switches the cap and the outputs. A tool button also runs a routine that sinks the whole
 * tile with the tool on it. Set-up has a fixed order: wire colours, cap, materials, then the
 * toggler that uses them.
 */
#include "game/mechanisms/button_tile.h"

#include <limits>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/shared_materials.h"
#include "game/board/tool.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/wire_tile.h"

namespace game::mechanisms {

using board::StaticMaterials;
using board::ToolColor;
using common::ZimborTextEvent;
using engine::render::Material;
using engine::render::MeshRenderer;

ButtonTile::ButtonTile() = default;

ButtonTile::~ButtonTile() = default;

// ---- Looks ----

const char* ButtonTile::GetLookName(ButtonType type, ToolColor color) {
  switch (type) {
    case ButtonType::Sticky:
      return "button-sticky";
    case ButtonType::Toggle:
      return "button-toggle";
    case ButtonType::Tool:
      // A tool button for any colour wears the blue look.
      return color == ToolColor::Red ? "button-tool-red" : "button-tool-blue";
    case ButtonType::Regular:
      break;
  }
  return "button-regular";
}

const StaticMaterials* ButtonTile::GetSharedMaterials(engine::scene::Scene& scene, ButtonType type,
                                                      ToolColor color) {
  return board::SharedMaterials::Of(scene).Find(GetLookName(type, color));
}

// ---- Derived states ----

bool ButtonTile::IsButtonActive() const {
  // For a tool button the pressed flag alone does not count: power depends on the absorption
  // having begun.
  return buttonType == ButtonType::Tool ? _isToolAbsorbed : _isPressed;
}

bool ButtonTile::IsButtonPermanentlyActive() const {
  // The absorbed flag needs no type check, since only a tool button starts the absorption.
  return (buttonType == ButtonType::Sticky && _isPressed) || _isToolAbsorbed;
}

// ---- Rules ----

board::Tile::SupportedActivity ButtonTile::GetSupportedActivityInDirection(
    Tile& tile, board::TileDirection /*tileDirection*/) {
  // A source only: never an input.
  if (activateWiresOnly && !tile.IsWireTile()) return SupportedActivity::None;
  return SupportedActivity::Output;
}

bool ButtonTile::CanZimborEnter(bool willToolBeBelow) {
  // Zimbor is kept out before the tool is swallowed as well as after.
  if (buttonType == ButtonType::Tool) return false;
  return Tile::CanZimborEnter(willToolBeBelow);
}

bool ButtonTile::CanToolEnter(int /*toolsCount*/, bool ignoreZimbor) {
  // Colour and the specific tool play no part: a wrong tool may rest here, it just does not press.
  if (_isToolAbsorbed || IsGuestEnteringOrLeaving()) return false;
  // With ignoreZimbor set, a tool may enter although Zimbor stands here.
  return ignoreZimbor || IsZimborNotPresent();
}

bool ButtonTile::HasToolToGive() const {
  // A swallowed tool cannot be picked up again; one that merely rests here still can.
  return !_isToolAbsorbed && Tile::HasToolToGive();
}

bool ButtonTile::CanReactToTool() const {
  if (_isToolAbsorbed) return false;
  // Only the bottom tool of a stack counts. The specific tool is checked for every button type,
  // the colour for tool buttons only: a blue tool presses a red regular button but not a red tool
  // button.
  board::Tool* bottom = GetBottomTool();
  if (requiresSpecificTool && requiresSpecificTool != bottom) return false;
  if (buttonType != ButtonType::Tool) return true;
  return toolColor == ToolColor::Any || (bottom && bottom->toolColor == toolColor);
}

// ---- Lifecycle ----

void ButtonTile::OnPreSetup() {
  if (propagateColorToWires) PropagateColorToWires();
}

void ButtonTile::PropagateColorToWires() {
  // Any has no wire colour of its own and leaves the wires Neutral.
  WireTile::WireColor wireColor = WireTile::WireColor::Neutral;
  if (toolColor == ToolColor::Red) wireColor = WireTile::WireColor::Red;
  if (toolColor == ToolColor::Blue) wireColor = WireTile::WireColor::Blue;
  const TileList* outputs = GetActivableOutputs();
  if (!outputs) return;
  // Only the direct outputs: the wires pass the colour on themselves.
  for (Tile* output : *outputs) {
    if (auto* wire = dynamic_cast<WireTile*>(output)) {
      wire->PropagateColor(*this, pressablePartActiveColor, pressablePartInactiveColor, wireColor);
    }
  }
}

void ButtonTile::OnSetup() {
  // The tile's resting place, from which the absorption measures its descent.
  _basePosition = GetPosition();
  engine::scene::Object& cap =
      EnsureMechanismPart(pressablePart, GetObject(), "PressablePart", "ButtonCap",
                          glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  // Read while the cap is still up: each later cap position is this one minus a depth, so presses
  // cannot add up to a drift.
  _pressablePartBasePosition = cap.transform.GetLocalPosition();
  // Progress per second: 0.5 seconds gives a speed of 2. Without a duration the speed is infinite,
  // and the absorption loop ends after a single frame.
  _pressSpeed =
      absorptionDuration > 0.0f ? 1.0f / absorptionDuration : std::numeric_limits<float>::infinity();
  // The toggler takes its two materials from _materials, so this has to come first.
  SetupMaterials();
  SetupPressablePartToggler();
}

void ButtonTile::SetupMaterials() {
  // A cap given by the level may have no renderer; the shared pair then starts from a plain
  // material.
  MeshRenderer* renderer = pressablePart->GetBehaviour<MeshRenderer>();
  // The first button of a look in the scene fixes that look's colours.
  _materials = &board::SharedMaterials::Of(GetScene()).GetOrMake(GetLookName(buttonType, toolColor), [&] {
    const std::shared_ptr<Material> shared = renderer ? renderer->GetSharedMaterial() : nullptr;
    return StaticMaterials(shared ? *shared : Material("ButtonCap"), pressablePartInactiveColor,
                           pressablePartActiveColor, 1.0f);
  });
  if (renderer) {
    // The cap's own material gets this button's colours, even where the shared pair was made with
    // those of another button.
    if (const std::shared_ptr<Material> own = renderer->GetMaterial()) {
      StaticMaterials::SetupMaterialColors(*own, pressablePartInactiveColor, pressablePartActiveColor);
    }
  }
}

void ButtonTile::SetupPressablePartToggler() {
  _pressablePartToggler = std::make_unique<animation::ActivityShaderToggler>();
  // First means released and dark, second pressed and lit. The calls to SetFirst and SetSecond and
  // both callbacks below rely on this.
  _pressablePartToggler->firstMaterial = _materials->offMaterial;
  _pressablePartToggler->secondMaterial = _materials->onMaterial;
  _pressablePartToggler->firstActivity = 0.0f;
  _pressablePartToggler->secondActivity = 1.0f;
  _pressablePartToggler->firstToggleDuration = pressablePartPressDuration;
  _pressablePartToggler->secondToggleDuration = pressablePartPressDuration;
  _pressablePartToggler->OverrideTarget(*pressablePart);
  _pressablePartToggler->SetupFixed(GetObject(), false);
  // Progress is 0 with the cap up and 1 with it down, in both directions, so the direction flag is
  // not needed. Halfway, a depth of 0.05 lowers the cap by 0.025.
  _pressablePartToggler->SetOnUpdate([this](float progress, bool /*isActivatingFirst*/) {
    if (!pressablePart) return;
    pressablePart->transform.SetLocalPosition(_pressablePartBasePosition -
                                              glm::vec3(0.0f, pressablePartPressDepth * progress, 0.0f));
  });
  // Puts the cap exactly at its end position, whatever the last update's progress was.
  _pressablePartToggler->SetOnFinished([this](bool isFirstActive) {
    if (!pressablePart) return;
    const float depth = isFirstActive ? 0.0f : pressablePartPressDepth;
    pressablePart->transform.SetLocalPosition(_pressablePartBasePosition - glm::vec3(0.0f, depth, 0.0f));
  });
  // Every button starts released; a toggle that starts active is pressed later, in OnLevelStart.
  _pressablePartToggler->SetInitialState(true);
}

void ButtonTile::OnLevelStart() {
  // Goes through the normal press, so the outputs are powered and the sound plays as for any other
  // press.
  if (buttonType == ButtonType::Toggle && toggleActiveOnStart) SetPressState(true);
}

// ---- Pressing ----

void ButtonTile::SetPressState(bool pressed) {
  // A second guest on a pressed button neither repeats the sound nor powers the outputs again.
  if (pressed == _isPressed) return;
  PlaySfx(pressed ? activatedSfx : deactivatedSfx);
  // Must be set before UpdateActivity, which works out the button's activity from it.
  _isPressed = pressed;
  UpdateActivity();
}

void ButtonTile::UpdateActivity() {
  if (IsButtonActive() || IsButtonPermanentlyActive()) {
    if (_pressablePartToggler) _pressablePartToggler->SetSecond();
    // The argument tells the outputs whether this power is for good: true for a sticky button or a
    // swallowed tool, false for a regular or toggle button.
    ActivateOutputs(IsButtonPermanentlyActive());
  } else {
    if (_pressablePartToggler) _pressablePartToggler->SetFirst();
    DeactivateOutputs();
  }
}

void ButtonTile::OnZimborEntered() {
  // Tool buttons do not get this far, since CanZimborEnter turns Zimbor away.
  if (buttonType == ButtonType::Toggle) {
    SetPressState(!_isPressed);
  } else {
    SetPressState(true);
  }
  // Also when nothing changed (a tool already held the button down).
  board::ReportCommentary(GetScene(),
                          _isPressed ? ZimborTextEvent::ButtonActivated : ZimborTextEvent::ButtonDeactivated);
}

void ButtonTile::OnZimborWillLeave() {
  ReleaseWhenEmpty();
}

void ButtonTile::OnToolWillLeave() {
  ReleaseWhenEmpty();
}

void ButtonTile::ReleaseWhenEmpty() {
  // A tool still resting here (Zimbor's own, not yet told to leave, included) keeps the button down.
  if (buttonType != ButtonType::Regular || IsGuestPresent()) return;
  SetPressState(false);
  board::ReportCommentary(GetScene(), ZimborTextEvent::ButtonDeactivated);
}

void ButtonTile::OnToolEntered() {
  if (!CanReactToTool()) return;
  switch (buttonType) {
    case ButtonType::Regular:
    case ButtonType::Sticky:
      SetPressState(true);
      board::ReportCommentary(GetScene(), ZimborTextEvent::ButtonActivatedWithTool);
      break;
    case ButtonType::Toggle:
      // Zimbor arriving with its tool does the flipping itself, once.
      if (IsZimborPresentOrEntering()) return;
      SetPressState(!_isPressed);
      board::ReportCommentary(GetScene(), _isPressed ? ZimborTextEvent::ButtonActivatedWithTool
                                                     : ZimborTextEvent::ButtonDeactivated);
      break;
    case ButtonType::Tool:
      // Has to come before SetPressState: UpdateActivity asks whether the tool is absorbed, and
      // without that flag it would switch the outputs off instead of on.
      AbsorbTool();
      // The absorption has begun, so the outputs are powered for good.
      SetPressState(true);
      board::ReportCommentary(GetScene(), ZimborTextEvent::ButtonActivatedWithTool);
      break;
  }
}

// ---- Swallowing a tool ----

void ButtonTile::AbsorbTool() {
  // The tool is claimed before it is activated and before the tile starts to sink.
  PossessBottomTool();
  if (board::Tool* tool = GetBottomTool()) tool->ActivateTool();
  StartRoutine(AbsorptionRoutine());
}

engine::time::Routine ButtonTile::AbsorptionRoutine() {
  // Set ahead of the first wait, as OnToolEntered relies on it straight after starting the
  // routine. It also closes the tile to further tools while it sinks.
  _isToolAbsorbed = true;
  PlaySfx(activatedSfx);
  const glm::vec3 offset(0.0f, -absorptionDepth, 0.0f);
  // The guests are told the full offset before the tile moves, then follow with the same eased
  // value, so the tool goes down together with the floor.
  PrepareGuestsMove(offset, true);
  float progress = 0.0f;
  while (progress < 1.0f) {
    // The sinking starts slowly: at half the time the eased value is 0.5 to the fourth power,
    // 0.0625, and a depth of 0.35 has sunk by about 0.022.
    const float eased = animation::Ease::InQuart(progress);
    // Counted from the resting place rather than the current position, so frame steps do not add
    // up errors.
    SetPosition(_basePosition + offset * eased);
    UpdateGuestsMove(eased);
    co_await engine::time::NextFrame{};
    progress += GetScene().GetClock().DeltaTime() * _pressSpeed;
  }
  // The loop ends without placing the tile at full progress, so the last step to the exact depth
  // is made here, before the guests' move is finished.
  SetPosition(_basePosition + offset);
  FinishGuestsMove(true, false);
}

}  // namespace game::mechanisms
