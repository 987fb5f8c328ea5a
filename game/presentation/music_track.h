// One entry of a music playlist: a clip, or a recipe that makes the clip the first time the track is
// needed (music made by code takes a moment, so only what plays is ever made). A recipe may make the
// clip a slice at a time: each call does a piece and gives the clip once it is whole, so the making
// can be spread over frames. Copies share the clip and the making.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace game::presentation {

class MusicTrack {
 public:
  // Does the next piece of the making; the clip once it is made (then and after), else null.
  using Maker = std::function<std::shared_ptr<const engine::audio::AudioClip>()>;

  MusicTrack() = default;
  // A clip that exists already.
  MusicTrack(std::shared_ptr<const engine::audio::AudioClip> clip)  // NOLINT: a clip is a track
      : _state(std::make_shared<State>(State{std::move(clip), {}})) {}
  explicit MusicTrack(Maker make) : _state(std::make_shared<State>(State{nullptr, std::move(make)})) {}

  // The clip, made now (whatever is left of it) if this is the first time; none for an empty track.
  std::shared_ptr<const engine::audio::AudioClip> GetClip() const {
    if (!_state) return nullptr;
    while (!_state->clip && _state->make) _state->clip = _state->make();
    return _state->clip;
  }
  // One piece of the making; true once the clip is made (or there is nothing to make).
  bool MakeSlice() const {
    if (!_state || _state->clip || !_state->make) return true;
    _state->clip = _state->make();
    return _state->clip != nullptr;
  }
  bool IsMade() const { return _state && _state->clip; }
  // Whether this is the same track (copies are).
  bool IsSameTrack(const MusicTrack& other) const { return _state == other._state; }
  bool IsEmpty() const { return !_state; }

 private:
  struct State {
    std::shared_ptr<const engine::audio::AudioClip> clip;
    Maker make;
  };
  std::shared_ptr<State> _state;
};

}  // namespace game::presentation
