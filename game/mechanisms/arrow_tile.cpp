/*
 * Counts Zimbor's rolls and lights the arrow while the count lies in its range. OnSetup prepares
 * the toggler, whose first state is dark and second lit; OnLevelStart subscribes to Zimbor, and
 * OnZimborMoved then drives everything until OnDestroy unsubscribes.
 */
#include "game/mechanisms/arrow_tile.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::TileDirection;
using board::ZimborGuest;

void ArrowTile::OnDestroy() {
  // Zimbor normally goes first, but a level torn down in another order must not leave it a dangling
  // observer.
  if (ZimborGuest* zimbor = ZimborGuest::Of(GetScene()); _isObservingZimbor && zimbor)
    zimbor->RemoveMoveObserver(*this);
  _isObservingZimbor = false;
  Tile::OnDestroy();
}

std::int32_t ArrowTile::GetSolverState() const {
  // Counts past the range are all the same to the solver. With arrowMaxIndex 3, ten moves count as
  // 4; enabled and dark, that gives 1 | (4 << 2) = 17.
  const int count = std::min(movesCount, arrowMaxIndex + 1);
  return (IsEnabled() ? 1 : 0) | (IsLit() ? 2 : 0) | (count << 2);
}

void ArrowTile::OnSetup() {
  _arrowPartToggler = std::make_unique<animation::ActivityShaderToggler>();
  _arrowPartToggler->firstToggleDuration = arrowAnimationDuration;
  _arrowPartToggler->secondToggleDuration = arrowAnimationDuration;
  engine::scene::Object& part =
      EnsureMechanismPart(arrowPart, GetObject(), "ArrowPart", "ArrowTileArrow",
                          glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  _arrowPartToggler->Setup(part, false);
  // An arrow whose range includes the starting count begins lit, without its sound.
  _arrowPartToggler->SetInitialState(!IsLitAtMove(movesCount));
  _arrowDirection = GetOrientedTileDirection(ARROW_DIRECTION);
}

void ArrowTile::OnLevelStart() {
  ZimborGuest* zimbor = ZimborGuest::Of(GetScene());
  if (!zimbor) return;
  zimbor->AddMoveObserver(*this);
  _isObservingZimbor = true;
}

void ArrowTile::OnZimborMoved(TileDirection moveDirection) {
  if (!_isEnabled) return;
  // With a range of 2 to 3, the roll from 1 to 2 lights the arrow whatever its direction. The roll
  // from 2 to 3 must follow it, and so must the one from 3 to 4, which darkens it.
  const bool wasLit = IsLitAtMove(movesCount);
  ++movesCount;
  const bool nowLit = IsLitAtMove(movesCount);
  const bool followedArrow = moveDirection == _arrowDirection;
  if (!nowLit) {
    if (!wasLit) return;
    // The shown move was made: this arrow's part is over.
    if (followedArrow) {
      if (_arrowPartToggler) _arrowPartToggler->SetFirst();
    } else {
      DisableArrows();
    }
    return;
  }
  if (!wasLit || followedArrow) {
    PlaySfx(activatedSfx);
    if (_arrowPartToggler) _arrowPartToggler->SetSecond();
    return;
  }
  DisableArrows();
}

void ArrowTile::DisableArrows() {
  engine::scene::Unit& level = GetObject().GetUnit();
  // The search covers the scene, so the unit check spares arrows of other levels. This arrow is
  // among those switched off.
  for (ArrowTile* arrow : GetScene().FindAllOfType<ArrowTile>(true)) {
    if (&arrow->GetObject().GetUnit() == &level) arrow->SwitchOff();
  }
}

void ArrowTile::SwitchOff() {
  // From here on OnZimborMoved returns early, so the count stands still too.
  _isEnabled = false;
  if (_arrowPartToggler) _arrowPartToggler->SetFirst();
}

}  // namespace game::mechanisms
