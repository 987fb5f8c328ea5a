// A playback channel on an object: a clip with volume, pitch, looping and a position in sample frames,
// plus one-shot sounds that play over it, routed into a mixer group. Plain state; the scene's mixer
// reads it, advances the position and takes the queued one-shots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"

namespace engine::audio {

class Mixer;
class MixerGroup;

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
  // The mixer group the source plays through; none (or a group that is gone) means the master group.
  WeakRef<MixerGroup> outputAudioMixerGroup;

  ~AudioSource() override;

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

  // Every source that has ever been asked to sound and still exists, in that order (all scenes).
  static const std::vector<AudioSource*>& GetAllSounding();

 private:
  friend class Mixer;

  // Joins the list the mixers read, the first time the source is asked to sound.
  void Register();

  bool _playing = false;
  bool _paused = false;
  bool _registered = false;
  std::vector<OneShot> _pendingOneShots;

  // The mixer's cursor: the exact position (between sample frames, for pitch and rate changes), the
  // timeSamples it last wrote (anything else means someone moved it) and the gain it last applied.
  double _mixPosition = 0.0;
  int _mixTimeSamples = 0;
  float _mixGain = 0.0f;
  bool _mixActive = false;
};

}  // namespace engine::audio
