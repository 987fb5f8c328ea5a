// The game's music: two calm tracks for the day playlist and two for the night, each a seamless loop
// of a little over a minute, made by code the first time it is needed.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"

#include "game/presentation/sounds/music_composer.h"

namespace game::presentation::sounds {

// The plans of one playlist, in order.
std::span<const MusicPlan> GetMusicPlans(bool night);
// The finished track as a 16-bit stereo clip: composed, in its room, seamless, at the music's loudness.
std::shared_ptr<const engine::audio::AudioClip> MakeMusicClip(const MusicPlan& plan);
// The same track written into `clip` a slice at a time (`plan` and `clip` must outlive the work).
SlicedWork MakeMusicClipInSlices(const MusicPlan& plan, engine::audio::AudioClip& clip);

}  // namespace game::presentation::sounds
