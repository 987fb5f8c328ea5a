#include "game/presentation/sounds/assign_sounds.h"

#include <memory>

#include "engine/scene/unit.h"
#include "game/mechanisms/arrow_tile.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/end_tile.h"
#include "game/mechanisms/gap_tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/volatile_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/sounds/sound_library.h"

namespace game::presentation::sounds {

namespace {

using Clip = std::shared_ptr<const engine::audio::AudioClip>;

void Give(Clip& field, SoundEffect effect) {
  if (!field) field = GetSound(effect);
}

void AssignTileSounds(board::Tile& tile) {
  if (auto* button = dynamic_cast<mechanisms::ButtonTile*>(&tile)) {
    Give(button->activatedSfx, SoundEffect::ButtonOn);
    Give(button->deactivatedSfx, SoundEffect::ButtonOff);
  } else if (auto* wire = dynamic_cast<mechanisms::WireTile*>(&tile)) {
    Give(wire->sfx, SoundEffect::Wire);
  } else if (auto* transmitter = dynamic_cast<mechanisms::PowerTransmitterTile*>(&tile)) {
    Give(transmitter->sfx, SoundEffect::Transmitter);
  } else if (auto* receiver = dynamic_cast<mechanisms::PowerReceiverTile*>(&tile)) {
    Give(receiver->sfx, SoundEffect::Receiver);
  } else if (auto* gap = dynamic_cast<mechanisms::GapTile*>(&tile)) {
    Give(gap->sfx, SoundEffect::GapFilled);
  } else if (auto* fall = dynamic_cast<mechanisms::VolatileTile*>(&tile)) {
    Give(fall->sfx, SoundEffect::VolatileFall);
  } else if (auto* arrow = dynamic_cast<mechanisms::ArrowTile*>(&tile)) {
    Give(arrow->activatedSfx, SoundEffect::Arrow);
  } else if (auto* end = dynamic_cast<mechanisms::EndTile*>(&tile)) {
    Give(end->sfx, SoundEffect::EndTile);
  }
}

}  // namespace

void AssignSounds(engine::scene::Unit& level) {
  for (const auto& object : level.GetObjects()) {
    for (board::Tile* tile : object->GetBehaviours<board::Tile>()) AssignTileSounds(*tile);
    if (player::Zimbor* zimbor = object->GetBehaviour<player::Zimbor>()) AssignSounds(*zimbor);
  }
}

void AssignSounds(player::Zimbor& zimbor) {
  Give(zimbor.moveSfx, SoundEffect::Roll);
  Give(zimbor.moveBlockedSfx, SoundEffect::Bump);
  Give(zimbor.toolTakenSfx, SoundEffect::ToolTaken);
  Give(zimbor.toolLostSfx, SoundEffect::ToolLost);
}

void AssignSounds(AudioController& audio) {
  Give(audio.clickSfx, SoundEffect::Click);
  Give(audio.popupSfx, SoundEffect::Popup);
  if (audio.music.empty()) audio.music = GetPlaylist(false);
  if (audio.nightMusic.empty()) audio.nightMusic = GetPlaylist(true);
}

}  // namespace game::presentation::sounds
