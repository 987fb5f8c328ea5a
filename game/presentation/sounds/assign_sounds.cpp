/*
 * Fills the sound fields of Zimbor and the audio controller through one helper, and walks a
 * level's objects to reach its tiles and Zimbor. What a tile gets is left to the caller's
 * function, so nothing here depends on tile kinds.
 */
#include "game/presentation/sounds/assign_sounds.h"

#include "engine/scene/unit.h"
#include "game/board/tile.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/sounds/sound_library.h"

namespace game::presentation::sounds {

void GiveSound(std::shared_ptr<const engine::audio::AudioClip>& field, SoundEffect effect) {
  // The test comes first, so no clip is asked for when the field is filled, and assigning twice
  // changes nothing.
  if (!field) field = GetSound(effect);
}

void AssignSounds(engine::scene::Unit& level, const std::function<void(board::Tile& tile)>& tileSounds) {
  for (const auto& object : level.GetObjects()) {
    for (board::Tile* tile : object->GetBehaviours<board::Tile>()) tileSounds(*tile);
    if (player::Zimbor* zimbor = object->GetBehaviour<player::Zimbor>()) AssignSounds(*zimbor);
  }
}

void AssignSounds(player::Zimbor& zimbor) {
  GiveSound(zimbor.moveSfx, SoundEffect::Roll);
  GiveSound(zimbor.moveBlockedSfx, SoundEffect::Bump);
  GiveSound(zimbor.toolTakenSfx, SoundEffect::ToolTaken);
  GiveSound(zimbor.toolLostSfx, SoundEffect::ToolLost);
}

void AssignSounds(AudioController& audio) {
  GiveSound(audio.clickSfx, SoundEffect::Click);
  GiveSound(audio.popupSfx, SoundEffect::Popup);
  // The two lists are tested separately: an authored day list still gets the default night list.
  if (audio.music.empty()) audio.music = GetPlaylist(false);
  if (audio.nightMusic.empty()) audio.nightMusic = GetPlaylist(true);
}

}  // namespace game::presentation::sounds
