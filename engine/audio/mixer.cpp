/*
 * Turns the scene's playing sources into blocks of stereo sound. Each late update moves snapshot
 * blends on and then calls the output's Pump, which calls back into Mix for as many frames as it
 * needs. Mix moves queued one-shots into voices, adds sources and then voices into one cleared
 * buffer, and limits the sum last. Each source and voice remembers its fractional position and
 * last gain between blocks, so consecutive blocks join without a jump. Mixers are found through a
 * process-wide list they join in Awake.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::audio {

namespace {

std::vector<Mixer*>& AllMixers() {
  static std::vector<Mixer*> mixers;
  return mixers;
}

// Catmull-Rom through four neighbouring samples: smooth enough that slowed-down and sped-up clips do not
// buzz, cheap enough for every voice.
inline float Hermite(float a, float b, float c, float d, float t) {
  // Coefficients of a cubic in t that gives b at t = 0 and c at t = 1, so neighbouring segments
  // meet; a and d only shape the slopes.
  const float c1 = 0.5f * (c - a);
  const float c2 = a - 2.5f * b + 2.0f * c - 0.5f * d;
  const float c3 = 0.5f * (d - a) + 1.5f * (b - c);
  return ((c3 * t + c2) * t + c1) * t + b;
}

// Adds a clip into `out` from `position` on, with the gain moving from `fromGain` to `toGain` over the
// first GAIN_RAMP_FRAMES. Moves `position` on; false once a clip that does not loop has ended.
// `Sample` is how the clip keeps its samples (floats or 16-bit integers); `unit` scales them to floats.
template <typename Sample>
bool AddSamples(const AudioClip& clip, const Sample* data, float unit, double& position, double step,
                bool loop, float fromGain, float toGain, float* out, int frames) {
  const int count = clip.GetFrameCount();
  const int channels = clip.channels;
  if (count <= 0) return false;
  // A position far past the end, as after a change to a shorter clip, is brought back in one go:
  // 250 in a clip of 100 frames becomes 50.
  if (loop && position >= count) position = std::fmod(position, static_cast<double>(count));
  const int second = channels >= 2 ? 1 : 0;
  // Reads a neighbour that may lie outside the clip. A looping clip of 100 frames at index 99 uses
  // frames 98, 99, 0 and 1; one that does not loop gets silence in place of the last two.
  auto at = [&](int frame, int channel) -> float {
    if (frame < 0 || frame >= count) {
      if (!loop) return 0.0f;
      frame %= count;
      if (frame < 0) frame += count;
    }
    return static_cast<float>(data[static_cast<std::size_t>(frame) * channels + channel]);
  };
  // A block shorter than the ramp gets a shorter ramp, so the gain has reached `toGain` by the
  // block's last frame and callers can store that as the next starting gain.
  const int ramp = std::min(frames, Mixer::GAIN_RAMP_FRAMES);
  for (int i = 0; i < frames; ++i) {
    if (position >= count) {
      if (!loop) return false;
      position -= count;
    }
    const float gain =
        i < ramp ? fromGain + (toGain - fromGain) * (static_cast<float>(i + 1) / ramp) : toGain;
    const int index = static_cast<int>(position);
    const float t = static_cast<float>(position - index);
    float left;
    float right;
    // With all four neighbours inside the clip, samples are read directly, without the bounds
    // checks and wrapping of `at`.
    if (index >= 1 && index + 2 < count) {
      const Sample* p = data + static_cast<std::size_t>(index - 1) * channels;
      auto f = [p](int i) { return static_cast<float>(p[i]); };
      left = Hermite(f(0), f(channels), f(2 * channels), f(3 * channels), t);
      right = second ? Hermite(f(1), f(channels + 1), f(2 * channels + 1), f(3 * channels + 1), t) : left;
    } else {
      left = Hermite(at(index - 1, 0), at(index, 0), at(index + 1, 0), at(index + 2, 0), t);
      right = second ? Hermite(at(index - 1, 1), at(index, 1), at(index + 1, 1), at(index + 2, 1), t) : left;
    }
    out[2 * i] += left * unit * gain;
    out[2 * i + 1] += right * unit * gain;
    position += step;
  }
  // An end that falls exactly on the block's edge is reported now rather than in the next block; a
  // looping position goes back to the start instead of resting at `count`.
  if (position >= count && !loop) return false;
  if (loop && position >= count) position -= count;
  return true;
}

bool AddClip(const AudioClip& clip, double& position, double step, bool loop, float fromGain, float toGain,
             float* out, int frames) {
  // 16-bit samples take precedence: the float samples are read only when `pcm16` is empty.
  if (!clip.pcm16.empty())
    return AddSamples(clip, clip.pcm16.data(), AudioClip::PCM16_SCALE, position, step, loop, fromGain, toGain,
                      out, frames);
  return AddSamples(clip, clip.samples.data(), 1.0f, position, step, loop, fromGain, toGain, out, frames);
}

// Source sample frames per mixed frame.
double GetStep(const AudioClip& clip, float pitch) {
  // A 24000 Hz clip at pitch 1 gives 0.5, so each of its frames spans two mixed frames; pitch 2
  // gives 1.
  return static_cast<double>(pitch) * clip.sampleRate / Mixer::SAMPLE_RATE;
}

bool IsPlayable(const std::shared_ptr<const AudioClip>& clip) {
  return clip && clip->channels > 0 && clip->sampleRate > 0 && clip->GetFrameCount() > 0;
}

}  // namespace

Mixer& Mixer::Get(scene::Scene& scene) {
  if (Mixer* found = Find(scene)) return *found;
  scene::Object& object = scene.CreateObject(OBJECT_NAME, &scene.GetPersistentUnit());
  return object.AddBehaviour<Mixer>();
}

Mixer* Mixer::Find(const scene::Scene& scene) {
  for (Mixer* mixer : AllMixers()) {
    if (&mixer->GetScene() == &scene) return mixer;
  }
  return nullptr;
}

Mixer::Mixer() {
  // The master group must be first and present from the start: GetMasterGroup and GetTargetGain
  // take the front without checking.
  _groups.push_back(std::make_unique<MixerGroup>(MASTER_GROUP_NAME, nullptr));
}

Mixer::~Mixer() {
  // Erasing again after OnDestroy does no harm, and it keeps a dangling pointer out of the list if
  // OnDestroy never ran.
  std::erase(AllMixers(), this);
}

void Mixer::Awake() {
  AllMixers().push_back(this);
}

void Mixer::OnDestroy() {
  std::erase(AllMixers(), this);
}

void Mixer::LateUpdate() {
  // Unscaled time keeps sound and fades at real speed whatever the game's time scale.
  Advance(GetScene().GetClock().UnscaledDeltaTime());
}

MixerGroup& Mixer::CreateGroup(const std::string& name, MixerGroup* parent) {
  // For a name already taken, `parent` is ignored and the group stays where it is.
  if (MixerGroup* existing = FindGroup(name)) return *existing;
  // Groups are held by pointer, so references handed out stay valid when the vector grows.
  _groups.push_back(std::make_unique<MixerGroup>(name, parent ? parent : &GetMasterGroup()));
  return *_groups.back();
}

MixerGroup* Mixer::FindGroup(const std::string& name) const {
  for (const auto& group : _groups) {
    if (group->GetName() == name) return group.get();
  }
  return nullptr;
}

MixerSnapshot& Mixer::CreateSnapshot(const std::string& name) {
  if (MixerSnapshot* existing = FindSnapshot(name)) return *existing;
  _snapshots.push_back(std::make_unique<MixerSnapshot>(*this, name));
  return *_snapshots.back();
}

MixerSnapshot* Mixer::FindSnapshot(const std::string& name) const {
  for (const auto& snapshot : _snapshots) {
    if (snapshot->GetName() == name) return snapshot.get();
  }
  return nullptr;
}

void Mixer::TransitionTo(MixerSnapshot& snapshot, float seconds) {
  _currentSnapshot = &snapshot;
  // Groups of the old blend that the new snapshot does not name stop at the volume they have
  // reached.
  _transition.clear();
  for (const auto& [group, volume] : snapshot.GetVolumes()) {
    // Immediate changes leave `_transition` empty, so Advance never divides by a zero duration.
    if (seconds <= 0.0f) {
      group->volume = volume;
    } else {
      _transition.push_back({group, group->volume, volume});
    }
  }
  _transitionDuration = seconds;
  _transitionElapsed = 0.0f;
}

void Mixer::Advance(float seconds) {
  if (!_transition.empty()) {
    _transitionElapsed += std::max(seconds, 0.0f);
    // Half a second into a two-second blend t is 0.25, so a group going from 1 to 0.2 stands at
    // 0.8. Volumes move before the output pumps, so this frame's sound already uses them.
    const float t = std::min(1.0f, _transitionElapsed / _transitionDuration);
    for (const GroupBlend& blend : _transition)
      blend.group->volume = blend.from + (blend.to - blend.from) * t;
    if (t >= 1.0f) _transition.clear();
  }
  if (_output) {
    _output->Pump(*this, seconds);
  } else {
    DropPendingOneShots();
  }
}

bool Mixer::IsSilenced() const {
  const platform::Application* application = platform::Application::instance;
  return _muted || (application && application->IsPaused());
}

bool Mixer::Owns(const AudioSource& source) const {
  return &source.GetScene() == &GetScene();
}

float Mixer::GetTargetGain(const AudioSource& source, float silence) const {
  const MixerGroup* group = source.outputAudioMixerGroup.Get();
  // A source without a group goes to the master. Volume 0.5 in a group at 0.5 under a master at
  // 0.8 gives 0.2; group volume has no upper limit here, so it can amplify.
  const float groupVolume = (group ? group : _groups.front().get())->GetEffectiveVolume();
  return std::clamp(source.volume, 0.0f, 1.0f) * std::max(groupVolume, 0.0f) * silence;
}

void Mixer::DropPendingOneShots() {
  for (AudioSource* source : AudioSource::GetAllSounding()) {
    if (Owns(*source) && !source->GetPendingOneShots().empty()) source->TakePendingOneShots();
  }
}

void Mixer::CollectOneShots(const std::vector<AudioSource*>& sources) {
  for (AudioSource* source : sources) {
    if (!Owns(*source) || source->GetPendingOneShots().empty()) continue;
    // The queue is emptied before the enabled check, so shots asked of a disabled source do not
    // sound later when it is enabled.
    std::vector<AudioSource::OneShot> shots = source->TakePendingOneShots();
    // A source that cannot sound now drops what was asked of it, as a disabled source would.
    if (!source->IsActiveAndEnabled()) continue;
    for (AudioSource::OneShot& shot : shots) {
      if (!IsPlayable(shot.clip)) continue;
      // Starts at the clip's first frame; `fresh` makes Mix replace the zero gain with the real
      // one before the first sample.
      _voices.push_back({source, std::move(shot.clip), std::max(shot.volumeScale, 0.0f), 0.0, 0.0f, true});
    }
  }
}

// Adds one block of the source's main clip and writes the new position back to `timeSamples`. A
// source that is not sounding only loses `_mixActive`, so it starts afresh when it sounds again.
void Mixer::MixSource(AudioSource& source, float silence, float* out, int frames) {
  const bool sounding =
      source.IsActiveAndEnabled() && source.IsPlaying() && IsPlayable(source.clip) && source.pitch > 0.0f;
  if (!sounding) {
    source._mixActive = false;
    return;
  }
  const float target = GetTargetGain(source, silence);
  // `timeSamples` differing from what the last block stored means other code moved it, so mixing
  // jumps there. Otherwise the finer `_mixPosition` is kept: 100.5 is published as 100, and
  // restarting from 100 would lose half a frame each block.
  if (!source._mixActive || source.timeSamples != source._mixTimeSamples) {
    source._mixPosition = std::max(0, source.timeSamples);
  }
  // A source that starts takes its full gain at once, so its attack is not softened; only later
  // changes ramp.
  if (!source._mixActive) source._mixGain = target;
  source._mixActive = true;
  const AudioClip& clip = *source.clip;
  const bool goesOn = AddClip(clip, source._mixPosition, GetStep(clip, source.pitch), source.loop,
                              source._mixGain, target, out, frames);
  source._mixGain = target;
  // The clip has ended: the source is stopped and the mixing state rewound.
  if (!goesOn) {
    source.Stop();
    source._mixActive = false;
    source._mixPosition = 0.0;
    source._mixTimeSamples = 0;
    return;
  }
  source.timeSamples = static_cast<int>(source._mixPosition);
  source._mixTimeSamples = source.timeSamples;
}

// While silenced, sources and voices are still mixed at gain zero, so their positions move on and
// sound resumes where it would have been.
void Mixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const int frames = static_cast<int>(out.size() / CHANNELS);
  if (frames <= 0) return;
  // Silence is one more factor of every gain, so it fades in and out with their ramps.
  const float silence = IsSilenced() ? 0.0f : 1.0f;
  // A copy, so nothing that happens to the list while sources are mixed can upset the loop.
  const std::vector<AudioSource*> sources = AudioSource::GetAllSounding();
  CollectOneShots(sources);

  for (AudioSource* source : sources) {
    if (Owns(*source)) MixSource(*source, silence, out.data(), frames);
  }
  for (Voice& voice : _voices) {
    AudioSource* source = voice.source.Get();
    // A one-shot ends with its source, or when the source's object is switched off.
    if (!source || !source->IsActiveAndEnabled()) {
      voice.clip.reset();
      continue;
    }
    const float target = GetTargetGain(*source, silence) * voice.volumeScale;
    if (voice.fresh) voice.gain = target;
    voice.fresh = false;
    const AudioClip& clip = *voice.clip;
    // One-shots never loop, and pitch has a floor of 0.01 so that a zero or negative pitch cannot
    // hold a voice in place forever.
    const bool goesOn = AddClip(clip, voice.position, GetStep(clip, std::max(source->pitch, 0.01f)), false,
                                voice.gain, target, out.data(), frames);
    voice.gain = target;
    if (!goesOn) voice.clip.reset();
  }
  // Ended voices are marked by an empty clip and removed here, after the loop over them is done.
  std::erase_if(_voices, [](const Voice& voice) { return !voice.clip; });

  _limiter.Process(out.data(), frames);
}

}  // namespace engine::audio
