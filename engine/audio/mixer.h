// The scene's software mixer: 48 kHz stereo float. It adds up every playing source of the loaded,
// active objects and their one-shots, resampling for each clip's rate and the source's pitch, looping
// and advancing each source's position; scales them by their mixer group's volume (and the parents'),
// blends groups between snapshots over real time, falls silent while the application is in the
// background, and ends in a limiter so the sum never clips. One mixer per scene, on an object of the
// scene's persistent unit; an output (sdl/, web/, null/) pulls the sound from it once a frame.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/limiter.h"
#include "engine/audio/mixer_group.h"
#include "engine/audio/mixer_snapshot.h"
#include "engine/scene/behaviour.h"

namespace engine::scene {
class Scene;
}

namespace engine::audio {

class AudioOutput;
class AudioSource;

class Mixer : public scene::Behaviour {
 public:
  static constexpr int SAMPLE_RATE = 48000;
  static constexpr int CHANNELS = 2;
  static constexpr const char* OBJECT_NAME = "Audio Mixer";
  static constexpr const char* MASTER_GROUP_NAME = "Master";
  // A change of volume is spread over this many frames, so it never clicks.
  static constexpr int GAIN_RAMP_FRAMES = 256;

  // The scene's mixer, made the first time it is asked for.
  static Mixer& Get(scene::Scene& scene);
  // The scene's mixer if it has one.
  static Mixer* Find(const scene::Scene& scene);

  Mixer();
  ~Mixer() override;
  void Awake() override;
  void OnDestroy() override;
  // Advance by the frame's unscaled time.
  void LateUpdate() override;

  // ---- Groups and snapshots ----
  MixerGroup& GetMasterGroup() { return *_groups.front(); }
  // A new group under `parent` (the master group when none); a name already taken gives that group.
  MixerGroup& CreateGroup(const std::string& name, MixerGroup* parent = nullptr);
  MixerGroup* FindGroup(const std::string& name) const;
  // A new, empty snapshot; a name already taken gives that snapshot.
  MixerSnapshot& CreateSnapshot(const std::string& name);
  MixerSnapshot* FindSnapshot(const std::string& name) const;
  // Blends the groups the snapshot names to its volumes over `seconds` of real time, from their volumes
  // now; a blend under way is replaced.
  void TransitionTo(MixerSnapshot& snapshot, float seconds);
  // The snapshot last transitioned to, or none.
  const MixerSnapshot* GetCurrentSnapshot() const { return _currentSnapshot; }
  bool IsTransitioning() const { return !_transition.empty(); }

  // ---- Running ----
  // Moves snapshot blends on by `seconds` of real time, then lets the output mix what it needs. Without
  // an output, queued one-shots are dropped: nobody would ever hear them.
  void Advance(float seconds);
  // Mixes the next out.size() / 2 frames (interleaved stereo) and moves every source on by them. Only on
  // the main loop: it reads the scene.
  void Mix(std::span<float> out);

  // The output that pulls the sound (set by the output itself).
  void SetOutput(AudioOutput* output) { _output = output; }
  AudioOutput* GetOutput() const { return _output; }

  // Silences everything, in the way the application going to the background does.
  void SetMuted(bool muted) { _muted = muted; }
  // Muted, or the application is paused.
  bool IsSilenced() const;

  // One-shots still sounding.
  int GetOneShotVoiceCount() const { return static_cast<int>(_voices.size()); }
  const Limiter& GetLimiter() const { return _limiter; }

 private:
  struct Voice {
    WeakRef<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    double position = 0.0;
    float gain = 0.0f;
    bool fresh = true;
  };
  struct GroupBlend {
    MixerGroup* group;
    float from;
    float to;
  };

  bool Owns(const AudioSource& source) const;
  // The gain a source's sound gets now: its volume, its group chain, the mute.
  float GetTargetGain(const AudioSource& source, float silence) const;
  void CollectOneShots(const std::vector<AudioSource*>& sources);
  void MixSource(AudioSource& source, float silence, float* out, int frames);
  void DropPendingOneShots();

  std::vector<std::unique_ptr<MixerGroup>> _groups;
  std::vector<std::unique_ptr<MixerSnapshot>> _snapshots;
  const MixerSnapshot* _currentSnapshot = nullptr;
  std::vector<GroupBlend> _transition;
  float _transitionDuration = 0.0f;
  float _transitionElapsed = 0.0f;

  std::vector<Voice> _voices;
  AudioOutput* _output = nullptr;
  Limiter _limiter{SAMPLE_RATE};
  bool _muted = false;
};

}  // namespace engine::audio
