#include "game/mechanisms/gap_tile.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/tool.h"

namespace game::mechanisms {

using animation::Ease;

void GapTile::SetPosition(const glm::vec3& position) {
  Tile::SetPosition(position);
  // The hide animation moves the tile; the tool that is its floor goes along.
  if (_fillerTool && _fillerToolOffset)
    _fillerTool->GetTransform().SetPosition(position + *_fillerToolOffset);
}

bool GapTile::IsEmptyTile() const {
  return !_fillerTool && !_isTakingTool;
}

bool GapTile::CanZimborMove() const {
  return !_isWorking && Tile::CanZimborMove();
}

bool GapTile::CanZimborEnter(bool willToolBeBelow) {
  if (_isWorking) return false;
  if (!_fillerTool && !willToolBeBelow) return false;
  return !IsGuestEnteringOrLeaving();
}

bool GapTile::CanZimborJumpOver() const {
  return _fillerTool && !_isWorking;
}

bool GapTile::CanToolEnter(int /*toolsCount*/, bool ignoreZimbor) {
  if (_isWorking || IsGuestEnteringOrLeaving()) return false;
  return ignoreZimbor || IsZimborNotPresent();
}

bool GapTile::HasToolToGive() const {
  return !_isWorking && Tile::HasToolToGive();
}

void GapTile::OnToolEntered() {
  if (_fillerTool) return;
  // While the gap takes the tool it does not count as empty, so Zimbor may let go of it here.
  _isTakingTool = true;
  if (IsBottomToolPossessedByZimbor()) TakeToolFromZimbor();
  _isTakingTool = false;
  _fillerTool = GetBottomTool();
  if (!_fillerTool) return;
  _fillerTool->ActivateTool();
  // It sinks with the gap in the level's hide animation instead of flying off on its own.
  _fillerTool->SetShouldBeAnimatedOnUnload(false);
  if (fx) fx->Stop();
  StartRoutine(Fill());
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::GapFilled);
}

engine::time::Routine GapTile::Fill() {
  const engine::time::Clock& clock = GetScene().GetClock();
  _isWorking = true;
  PrepareGuestsMove(glm::vec3(0.0f, -1.0f, 0.0f), true);
  PlaySfx(sfx);
  float progress = 0.0f;
  while (progress < 1.0f) {
    UpdateGuestsMove(Ease::InCubic(progress));
    co_await engine::time::NextFixedStep{};
    progress += fillDuration > 0.0f ? clock.DeltaTime() / fillDuration : 1.0f;
  }
  FinishGuestsMove(true, true);
  // The tool is the gap's floor now, no longer a tool of the tile: the tile's level is its own again.
  ReleaseBottomTool(true);
  _isWorking = false;
}

void GapTile::OnLevelUnload() {
  if (!_fillerTool) return;
  _fillerToolOffset = _fillerTool->GetTransform().GetPosition() - GetPosition();
}

}  // namespace game::mechanisms
