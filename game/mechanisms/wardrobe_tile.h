// The wardrobe tile: Zimbor rolling onto it (not standing on a tool) unlocks the face parts it holds
// and opens the wardrobe, with a chime. Its thirteen unlock values follow the saved face record; −1
// unlocks nothing in that field.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/board/tile.h"
#include "game/board/wardrobe_services.h"

namespace game::mechanisms {

class WardrobeTile : public board::Tile {
 public:
  // Authored.
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  int32_t unlockedZimborSkins = -1;
  int32_t unlockedZimborSkinColors = -1;
  int32_t unlockedZimborMouths = -1;
  int32_t unlockedZimborEyes = -1;
  int32_t unlockedZimborEyebrows = -1;
  int32_t unlockedZimborEyebrowsColors = -1;
  int32_t unlockedZimborGlasses = -1;
  int32_t unlockedZimborEars = -1;
  int32_t unlockedZimborEarsColors = -1;
  int32_t unlockedZimborFacialHairs = -1;
  int32_t unlockedZimborFacialHairColors = -1;
  int32_t unlockedZimborHairs = -1;
  int32_t unlockedZimborHairColors = -1;

  // The values in the order of the saved face record.
  board::IWardrobeServices::Unlocks GetUnlocks() const;

 protected:
  void OnZimborEntered() override;
};

}  // namespace game::mechanisms
