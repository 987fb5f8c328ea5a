// A playback channel on an object: a clip with volume, pitch, looping and a position in sample frames,
// plus one-shot sounds that play over it. Plain state; the mixer reads it, advances the position and
// takes the queued one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"

namespace engine::audio {

class AudioSource : public scene::Behaviour {
 public:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
  };

  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Playback position of the clip in sample frames.
  int timeSamples = 0;

  // Starts the clip from the beginning (restarting it when it already plays).
  void Play();
  void Stop();
  void Pause();
  // Goes on from where Pause left off.
  void UnPause();
  bool IsPlaying() const { return _playing && !_paused; }
  bool IsPaused() const { return _playing && _paused; }

  // Plays a clip once over whatever the source plays; its loudness is volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);
  const std::vector<OneShot>& GetPendingOneShots() const { return _pendingOneShots; }
  // Hands the queued one-shots over (to the mixer) and empties the queue.
  std::vector<OneShot> TakePendingOneShots();

 private:
  bool _playing = false;
  bool _paused = false;
  std::vector<OneShot> _pendingOneShots;
};

}  // namespace engine::audio
