// The game's finished sounds, made from their recipes the first time they are asked for and kept for
// the run: effects (at once, they are short) and music (each track when it first plays).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/presentation/music_track.h"
#include "game/presentation/sounds/sound_recipes.h"

namespace game::presentation {
class SoundWorkshop;
}

namespace game::presentation::sounds {

// The effect's clip, shared by everyone who plays it (whatever is left of its making is done now).
std::shared_ptr<const engine::audio::AudioClip> GetSound(SoundEffect effect);
// One slice of the making of that effect: the clip once it is made, else null.
std::shared_ptr<const engine::audio::AudioClip> MakeSoundSlice(SoundEffect effect);
// A fresh clip from the recipe: made, cleared of DC, brought to its loudness, faded to silence at the
// end (one-shots).
std::shared_ptr<const engine::audio::AudioClip> MakeSound(const SoundRecipe& recipe);

// Track `index` of the day or night playlist, made on first use (whatever is left of it) and kept.
std::shared_ptr<const engine::audio::AudioClip> GetMusic(bool night, int index);
// One slice of the making of that track: the clip once it is made, else null.
std::shared_ptr<const engine::audio::AudioClip> MakeMusicSlice(bool night, int index);
// The playlist as the audio controller takes it: tracks that are made when they first play, a slice
// at a time where someone spreads the making over frames.
std::vector<MusicTrack> GetPlaylist(bool night);

// Asks the workshop for every effect, those a first level plays before the others, then for the
// tracks of the day or night playlist the game starts with.
void WantSounds(SoundWorkshop& workshop, bool nightMusic);

}  // namespace game::presentation::sounds
