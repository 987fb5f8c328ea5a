// One entry of a music playlist: a clip, or a recipe that makes the clip the first time the track is
// needed (music made by code takes a moment, so only what plays is ever made). Copies share the clip.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace game::presentation {

class MusicTrack {
 public:
  using Maker = std::function<std::shared_ptr<const engine::audio::AudioClip>()>;

  MusicTrack() = default;
  // A clip that exists already.
  MusicTrack(std::shared_ptr<const engine::audio::AudioClip> clip)  // NOLINT: a clip is a track
      : _state(std::make_shared<State>(State{std::move(clip), {}})) {}
  explicit MusicTrack(Maker make) : _state(std::make_shared<State>(State{nullptr, std::move(make)})) {}

  // The clip, made now if this is the first time; none for an empty track.
  std::shared_ptr<const engine::audio::AudioClip> GetClip() const {
    if (!_state) return nullptr;
    if (!_state->clip && _state->make) _state->clip = _state->make();
    return _state->clip;
  }
  bool IsMade() const { return _state && _state->clip; }

 private:
  struct State {
    std::shared_ptr<const engine::audio::AudioClip> clip;
    Maker make;
  };
  std::shared_ptr<State> _state;
};

}  // namespace game::presentation
