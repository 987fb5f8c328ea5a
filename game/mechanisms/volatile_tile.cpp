#include "game/mechanisms/volatile_tile.h"

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/level_events.h"

namespace game::mechanisms {

using animation::Ease;

bool VolatileTile::CanZimborEnter(bool willToolBeBelow) {
  if (!walkable || _hasFallen) return false;
  return Tile::CanZimborEnter(willToolBeBelow);
}

bool VolatileTile::CanToolEnter(int /*toolsCount*/, bool ignoreZimbor) {
  return walkable && !IsGuestEnteringOrLeaving() && (ignoreZimbor || IsZimborNotPresent());
}

void VolatileTile::OnZimborWillLeave() {
  FallWhenLastGuestLeaves();
}

void VolatileTile::OnToolWillLeave() {
  // Zimbor's will-leave comes before its tool's, so a tile under Zimbor's own tool falls here.
  FallWhenLastGuestLeaves();
}

void VolatileTile::FallWhenLastGuestLeaves() {
  if (_hasFallen || WillAnyGuestBePresent()) return;
  StartRoutine(Fall());
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::FallingVolatile);
}

engine::time::Routine VolatileTile::Fall() {
  const engine::time::Clock& clock = GetScene().GetClock();
  _hasFallen = true;
  const glm::vec3 start = GetPosition();
  const float levelOffset = board::GetLevelOffset(GetScene());
  const glm::vec3 destination = start - glm::vec3(0.0f, 3.0f * levelOffset, 0.0f);
  PlaySfx(sfx);
  if (fx) fx->Play();
  float progress = 0.0f;
  // Each fixed step advances the fall by the frame's unscaled time.
  while (progress < 1.0f) {
    SetPosition(glm::mix(start, destination, Ease::InQuart(progress)));
    co_await engine::time::NextFixedStep{};
    progress += fallDuration > 0.0f ? clock.UnscaledDeltaTime() / fallDuration : 1.0f;
  }
  SetPosition(destination);
  // The tile stays on the board as an empty cell, but nothing is drawn any more.
  if (auto* renderer = GetObject().GetBehaviour<engine::render::MeshRenderer>())
    GetScene().Destroy(*renderer);
}

}  // namespace game::mechanisms
