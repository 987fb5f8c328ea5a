// Hands the game's own sounds to whoever plays them: every tile of a level (by its kind, which says
// which sounds it takes), Zimbor, and the audio controller (the interface sounds and both playlists).
// A sound already set (authored, or a test's marker clip) is left as it is.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/presentation/sounds/sound_recipes.h"

namespace engine::scene {
class Unit;
}

namespace game::board {
class Tile;
}

namespace game::player {
class Zimbor;
}

namespace game::presentation {
class AudioController;
}

namespace game::presentation::sounds {

// The effect's clip into the field, unless the field has one.
void GiveSound(std::shared_ptr<const engine::audio::AudioClip>& field, SoundEffect effect);
// Every tile of the level gets its kind's sounds (`tileSounds`), and Zimbor its own; run after the
// level's objects exist.
void AssignSounds(engine::scene::Unit& level, const std::function<void(board::Tile& tile)>& tileSounds);
void AssignSounds(player::Zimbor& zimbor);
// The click and pop-up, and the day and night playlists (made when they first play).
void AssignSounds(AudioController& audio);

}  // namespace game::presentation::sounds
