/*
 * Plays the conversion as a coroutine over fixed time steps. OnToolEntered decides whether to
 * convert and starts Convert, which records the tool's resting pose, runs ConversionHalf to shrink
 * it, calls SwitchColor at the midpoint, runs ConversionHalf again to grow it and restores the
 * recorded pose. The halves share state through members: _progress and the shake timer carry over
 * from one to the other, and ApplyEffects blends between the positions Convert stored. _isWorking
 * makes the movement and giving queries refuse until the run ends.
 */
#include "game/mechanisms/tool_color_converter_tile.h"

#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/tool.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/tool_shake.h"

namespace game::mechanisms {

using board::Tool;
using board::ToolColor;

ToolColorConverterTile::ToolColorConverterTile() = default;

ToolColorConverterTile::~ToolColorConverterTile() = default;

bool ToolColorConverterTile::CanZimborMove() const {
  return !_isWorking && Tile::CanZimborMove();
}

bool ToolColorConverterTile::CanZimborEnter(bool willToolBeBelow) {
  return !_isWorking && Tile::CanZimborEnter(willToolBeBelow);
}

bool ToolColorConverterTile::CanToolEnter(int toolsCount, bool ignoreZimbor) {
  if (toolsCount != 1 || GetPresentToolsCount() > 0) return false;
  return Tile::CanToolEnter(toolsCount, ignoreZimbor);
}

bool ToolColorConverterTile::HasToolToGive() const {
  return !_isWorking && Tile::HasToolToGive();
}

void ToolColorConverterTile::OnToolEntered() {
  if (_isWorking) return;
  if (IsBottomToolPossessedByZimbor()) {
    // Zimbor standing on his tool here keeps it as it is.
    const board::ZimborGuest* zimbor = board::ZimborGuest::Of(GetScene());
    if (zimbor && zimbor->GetToolDirection() == board::ToolDirection::Below) return;
    // Reached for any other tool direction, and also when no guest is found. A tool Zimbor does
    // not possess skips this block and converts as it lies.
    TakeToolFromZimbor();
  }
  // Convert dereferences the bottom tool without a check of its own, so an empty tile has to stop
  // here.
  if (!GetBottomTool()) return;
  StartRoutine(Convert());
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::ToolColorConversionStarted);
}

engine::time::Routine ToolColorConverterTile::Convert() {
  engine::scene::Scene& scene = GetScene();
  _isWorking = true;
  const float half = conversionDuration * 0.5f;
  // Each half runs _progress from 0 to 1. A duration of 0.5 gives halves of 0.25 s and a speed of
  // 4 per second.
  _animationSpeed = half > 0.0f ? 1.0f / half : 0.0f;
  // Seconds between shake draws: a frequency of 33 gives about 0.03. Without a frequency the wait
  // is so long that the first rotation stays for the whole conversion.
  _conversionRotationTime = conversionRotationFrequency > 0.0f ? 1.0f / conversionRotationFrequency : 1e9f;
  _tool = GetBottomTool();
  engine::WeakRef<Tool> toolRef(_tool);
  _toolPosition = _tool->GetTransform().GetPosition();
  _toolRotation = _tool->GetTransform().GetRotation();
  _toolLowPosition = _toolPosition - TOOL_CENTER_POSITION;
  _conversionRotation = DrawShakeRotation(scene.GetRandom(), conversionRotationRange);
  PlaySfx(sfx);
  _progress = 0.0f;
  _timeToRotationDraw = _conversionRotationTime;
  co_await ConversionHalf(true);
  if (toolRef.Get()) SwitchColor();
  // Subtracting 1 instead of resetting to 0 keeps the overshoot: a first half that ends at 1.05
  // starts the second at 0.05, so the total length does not drift.
  _progress -= 1.0f;
  co_await ConversionHalf(false);
  if (Tool* tool = toolRef.Get()) {
    tool->GetTransform().SetPosition(_toolPosition);
    tool->GetTransform().SetRotation(_toolRotation);
    tool->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
  _tool = nullptr;
  board::ReportCommentary(scene, common::ZimborTextEvent::ToolColorConversionFinished);
  _isWorking = false;
}

engine::time::Routine ToolColorConverterTile::ConversionHalf(bool disappearing) {
  const engine::time::Clock& clock = GetScene().GetClock();
  engine::WeakRef<Tool> toolRef(_tool);
  while (_progress < 1.0f && _animationSpeed > 0.0f) {
    if (!toolRef.Get()) co_return;
    if (_timeToRotationDraw <= 0.0f) {
      _conversionRotation = DrawShakeRotation(GetScene().GetRandom(), conversionRotationRange);
      _timeToRotationDraw = _conversionRotationTime;
    }
    ApplyEffects(disappearing ? animation::Ease::OutQuad(1.0f - _progress)
                              : animation::Ease::InQuad(_progress));
    co_await engine::time::NextFixedStep{};
    // The timer is refilled, not topped up, so draws fall on whole steps: with a step of 0.02 s
    // and a wait of 0.03 s, a new rotation comes every second step.
    _timeToRotationDraw -= clock.GetFixedDeltaTime();
    _progress += _animationSpeed * clock.GetFixedDeltaTime();
  }
  // A conversion of no length jumps straight on.
  if (_animationSpeed <= 0.0f) _progress = 1.0f;
}

void ToolColorConverterTile::ApplyEffects(float value) {
  engine::scene::Transform& transform = _tool->GetTransform();
  transform.SetPosition(glm::mix(_toolLowPosition, _toolPosition, value));
  // The shake multiplies from the left, so it turns the tool after its own rotation, about the
  // outer axes, whichever way the tool faces.
  transform.SetRotation(_conversionRotation * _toolRotation);
  transform.SetLocalScale(glm::vec3(value));
}

void ToolColorConverterTile::SwitchColor() {
  if (_tool->toolColor == ToolColor::Red) {
    _tool->TakeLookOf(ToolColor::Blue, blueToolLook);
  } else if (_tool->toolColor == ToolColor::Blue) {
    _tool->TakeLookOf(ToolColor::Red, redToolLook);
  }
}

}  // namespace game::mechanisms
