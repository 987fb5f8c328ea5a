/*
 * Hands the tile's authored unlock values to the scene's wardrobe service when Zimbor arrives
 * without a tool.
 */
#include "game/mechanisms/wardrobe_tile.h"

namespace game::mechanisms {

// Filled by position, and the fields are all int32_t: two swapped lines would still compile and
// unlock the wrong parts.
board::IWardrobeServices::Unlocks WardrobeTile::GetUnlocks() const {
  return {unlockedZimborSkins,
          unlockedZimborSkinColors,
          unlockedZimborMouths,
          unlockedZimborEyes,
          unlockedZimborEyebrows,
          unlockedZimborEyebrowsColors,
          unlockedZimborGlasses,
          unlockedZimborEars,
          unlockedZimborEarsColors,
          unlockedZimborFacialHairs,
          unlockedZimborFacialHairColors,
          unlockedZimborHairs,
          unlockedZimborHairColors};
}

void WardrobeTile::OnZimborEntered() {
  if (!IsToolNotPresent()) return;
  board::IWardrobeServices* wardrobe = board::IWardrobeServices::Of(GetScene());
  // Checked before the chime, so a refused opening stays silent.
  if (!wardrobe || wardrobe->IsLevelWaitingToUnload()) return;
  PlayUiSfx(sfx);
  wardrobe->UnlockAndOpenWardrobe(GetUnlocks());
}

}  // namespace game::mechanisms
