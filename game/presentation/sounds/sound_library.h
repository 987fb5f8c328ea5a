// The game's finished sounds, made from their recipes the first time they are asked for and kept for
// the run: effects (at once, they are short) and music (each track when it first plays).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/presentation/music_track.h"
#include "game/presentation/sounds/sound_recipes.h"

namespace game::presentation::sounds {

// The effect's clip, shared by everyone who plays it.
std::shared_ptr<const engine::audio::AudioClip> GetSound(SoundEffect effect);
// A fresh clip from the recipe: made, cleared of DC, brought to its loudness, faded to silence at the
// end (one-shots).
std::shared_ptr<const engine::audio::AudioClip> MakeSound(const SoundRecipe& recipe);

// Track `index` of the day or night playlist, made on first use and kept.
std::shared_ptr<const engine::audio::AudioClip> GetMusic(bool night, int index);
// The playlist as the audio controller takes it: tracks that are made when they first play.
std::vector<MusicTrack> GetPlaylist(bool night);

}  // namespace game::presentation::sounds
