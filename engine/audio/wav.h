// Clips as WAV files (16-bit PCM, the clip's rate and channels), so a person can listen to what the
// game's sound recipes make.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

// The whole file; samples beyond ±1 are clamped.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine::audio
