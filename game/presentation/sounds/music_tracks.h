// The game's music: two calm tracks for the day playlist and two for the night, each a seamless loop
// of a little over a minute, made by code the first time it is needed.
#pragma once

#include <span>

#include "game/presentation/sounds/music_composer.h"

namespace game::presentation::sounds {

// The plans of one playlist, in order.
std::span<const MusicPlan> GetMusicPlans(bool night);
// The finished track: composed, brought to the music's loudness.
SoundBuffer MakeMusicTrack(const MusicPlan& plan);
// The same track written into `track` a slice at a time (`plan` and `track` must outlive the work).
SlicedWork MakeMusicTrackInSlices(const MusicPlan& plan, SoundBuffer& track);

}  // namespace game::presentation::sounds
