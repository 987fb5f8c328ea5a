#include "game/mechanisms/tool_shelf_tile.h"

#include "game/board/commentary_report.h"

namespace game::mechanisms {

bool ToolShelfTile::CanToolEnter(int toolsCount, bool ignoreZimbor) {
  // A shelf is one tool deep: a second tool, or a stack, would hang off it.
  if (toolsCount != 1 || GetPresentToolsCount() > 0) return false;
  return Tile::CanToolEnter(toolsCount, ignoreZimbor);
}

void ToolShelfTile::OnToolEntered() {
  if (!IsBottomToolPossessedByZimbor()) return;
  // Zimbor standing on the shelf on his tool keeps it.
  const ZimborState zimbor = GetZimborState();
  if (zimbor == ZimborState::Entering || zimbor == ZimborState::AlmostPresent ||
      zimbor == ZimborState::Present)
    return;
  TakeToolFromZimbor();
  PlaySfx(sfx);
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::ToolPutOnShelf);
}

}  // namespace game::mechanisms
