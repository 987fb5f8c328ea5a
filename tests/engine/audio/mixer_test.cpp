// The software mixer heard through the null output: sums and their limit, speed from pitch and clip
// rate, loops and ends, seeking, one-shots, groups and snapshots, ramped volume changes, silence in
// the background, and which sources a scene's mixer hears at all.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>

#include <gtest/gtest.h>

#include "engine/audio/audio_analysis.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_output.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::Mixer;
using engine::audio::MixerGroup;
using engine::audio::null::NullAudioOutput;
using Clip = std::shared_ptr<const AudioClip>;

// Clips with known samples are played by sources in a small scene, and the checks read what the
// mixer writes into the null output's recording. The fixture wires scene, frame loop, mixer and
// output together. Most tests pull frames straight from the output, while those about snapshots
// and pacing run the frame loop, which pumps the output itself. Constant clips let a level be read
// as a sum of volumes, ramps reveal the playback position, and sines supply peaks. The limiter
// delays everything by its latency, so a check must skip that many frames or allow for them.
constexpr int RATE = Mixer::SAMPLE_RATE;

// A constant clip sounds the same at any position, pitch or loop point, so the mixed level is just
// the value times the volumes. Samples are interleaved: 100 frames of 2 channels hold 200 floats.
Clip Constant(float value, int frames, int sampleRate = RATE, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->samples.assign(static_cast<std::size_t>(frames * channels), value);
  return clip;
}

// Frame i holds i / frames: where playback is shows in the value.
Clip Ramp(int frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = RATE;
  // The last value stays below 1: Ramp(1000) ends at 0.999 and a loop then falls back to 0.
  for (int i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i) / frames);
  return clip;
}

// A fraction of a frame is dropped from the length. With a whole number of cycles, such as 440 Hz
// for one second, the clip loops without a jump.
Clip Sine(float frequency, float amplitude, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = RATE;
  const int frames = static_cast<int>(seconds * RATE);
  for (int i = 0; i < frames; ++i)
    clip->samples.push_back(amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * i / RATE));
  return clip;
}

class MixerTest : public ::testing::Test {
 protected:
  // Every source gets an object of its own, so a test can switch off or destroy one without
  // touching the others. A null clip is allowed, for a source that plays just one-shots. Looping
  // is the default, so that a clip does not run out while a level is measured.
  AudioSource& AddSource(Clip clip, float volume = 1.0f, bool loop = true) {
    AudioSource& source = unit.CreateObject("Source").AddBehaviour<AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    source.loop = loop;
    source.Play();
    return source;
  }
  // Mixes `frames` and returns them (interleaved stereo), past the limiter's look-ahead.
  std::span<const float> Listen(int frames) {
    // Cleared first, so that index 0 of the recording belongs to this render. The returned span
    // owns no samples: read it before the next render.
    output.ClearRecording();
    output.Render(frames + mixer.GetLimiter().GetLatency());
    return std::span<const float>(output.GetSamples()).subspan(mixer.GetLimiter().GetLatency() * 2);
  }
  // Reads the left sample of the last frame. The frames before it give a changed volume time to
  // finish its ramp, so the result is the settled level.
  float Level(int frames = 2000) {
    const std::span<const float> heard = Listen(frames);
    return heard[heard.size() - 2];
  }

  // Declaration order matters: the loop, the unit and the mixer need the scene, and the output
  // needs the mixer. Destruction runs in reverse, so the output goes first.
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  Mixer& mixer = Mixer::Get(scene);
  NullAudioOutput output{mixer};
};

TEST_F(MixerTest, SumsSourcesScaledByTheirVolumesAndGroups) {
  AudioSource& a = AddSource(Constant(0.2f, RATE));
  AudioSource& b = AddSource(Constant(0.3f, RATE), 0.5f);
  // 0.2 + 0.3 * 0.5 = 0.35.
  EXPECT_NEAR(Level(), 0.35f, 1e-4f);

  MixerGroup& effects = mixer.CreateGroup("Effects");
  // Volumes multiply up the chain of parents. Through Quiet and Effects, a gives 0.2 * 0.5 * 0.5 =
  // 0.05; through Effects alone, b gives 0.15 * 0.5 = 0.075. Together that is 0.125, and the
  // master halves it to 0.0625.
  MixerGroup& quiet = mixer.CreateGroup("Quiet", &effects);
  // Asking for a name that exists returns the same group, so the pointers held by sources stay
  // meaningful.
  EXPECT_EQ(&mixer.CreateGroup("Effects"), &effects);
  effects.volume = 0.5f;
  quiet.volume = 0.5f;
  a.outputAudioMixerGroup = &quiet;
  b.outputAudioMixerGroup = &effects;
  EXPECT_NEAR(Level(), 0.2f * 0.25f + 0.15f * 0.5f, 1e-4f);
  mixer.GetMasterGroup().volume = 0.5f;
  EXPECT_NEAR(Level(), 0.5f * (0.2f * 0.25f + 0.15f * 0.5f), 1e-4f);
  // A mono clip plays on both sides, a stereo one keeps its sides (b: its volume, its group, the master).
  a.Stop();
  // Kept as floats or as 16-bit samples, the same sound.
  for (const bool pcm16 : {false, true}) {
    // The clip is swapped while b is playing, with no new Play. Three halvings leave a factor of
    // 0.125: 0.05 on the left and -0.025 on the right.
    b.clip = [pcm16] {
      auto stereo = std::make_shared<AudioClip>();
      stereo->sampleRate = RATE;
      stereo->channels = 2;
      for (int i = 0; i < RATE; ++i) stereo->samples.insert(stereo->samples.end(), {0.4f, -0.2f});
      if (pcm16) stereo->ConvertToPcm16();
      return stereo;
    }();
    const std::span<const float> heard = Listen(2000);
    EXPECT_NEAR(heard[heard.size() - 2], 0.4f * 0.125f, 1e-4f) << pcm16;
    EXPECT_NEAR(heard[heard.size() - 1], -0.2f * 0.125f, 1e-4f) << pcm16;
  }
}

TEST_F(MixerTest, TheLimiterKeepsAnyPileOfSoundBelowItsCeiling) {
  for (int i = 0; i < 3; ++i) AddSource(Constant(0.6f, RATE));
  // At worst the peaks add up to 3 * 0.6 + 0.9 + 1.0 = 3.7, far beyond full scale. The one-shot
  // lasts 0.2 s of the half second heard, so the limiter is also seen after part of the load has
  // gone.
  AddSource(Sine(440.0f, 0.9f, 1.0f)).PlayOneShot(Sine(3000.0f, 1.0f, 0.2f));
  const std::span<const float> heard = Listen(RATE / 2);
  const float ceiling = mixer.GetLimiter().GetCeiling();
  EXPECT_LE(engine::audio::GetPeak(heard), ceiling);
  // Turned down, not crushed to nothing.
  EXPECT_GT(engine::audio::GetRms(heard), 0.5f * ceiling);
}

TEST(LimiterTest, SeesAPeakComingAndLetsGoSlowly) {
  engine::audio::Limiter limiter(RATE);
  std::vector<float> samples(static_cast<std::size_t>(RATE) * 2, 0.1f);
  // A sudden jump to twice full scale for 10 ms, from frame 2000.
  std::fill(samples.begin() + 2 * 2000, samples.begin() + 2 * (2000 + 480), 2.0f);
  // Works in place on interleaved stereo and delays the signal: input frame n comes out at frame n
  // + latency, which is why the indices below add it.
  limiter.Process(samples.data(), RATE);
  EXPECT_LE(engine::audio::GetPeak(samples), limiter.GetCeiling());
  // Before the jump arrives the gain is already coming down, smoothly: no step bigger than the signal's.
  const int latency = limiter.GetLatency();
  // This is the last quiet frame before the jump. Its input was 0.1, so the two bounds put the
  // gain between 0.4 and 1.
  EXPECT_LT(samples[2 * (2000 + latency) - 2], 0.1f);
  EXPECT_GT(samples[2 * (2000 + latency) - 2], 0.04f);
  // Afterwards the quiet part comes back up over the release, not at once.
  const float justAfter = samples[2 * (2000 + 480 + latency + 10)];
  // The last frame of the second: the gain must be back within 2 % of 1, while ten frames after
  // the jump it was still under 0.8.
  const float later = samples[2 * (RATE - 1)];
  EXPECT_LT(justAfter, 0.08f);
  EXPECT_NEAR(later, 0.1f, 0.002f);
}

// The expected speed counts clip frames, not output frames, and equals clipRate * pitch: 24000 at
// pitch 0.5 advances 12000 frames a second.
struct SpeedCase {
  int clipRate;
  float pitch;
  int framesPerSecond;
};

class MixerSpeedTest : public MixerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MixerSpeedTest, PitchAndClipRateSetHowFastTheClipAdvances) {
  const SpeedCase& speed = GetParam();
  // Four seconds of clip, of which pitch 3 uses 0.75 s in the quarter second rendered, so the
  // position cannot wrap and spoil the count.
  AudioSource& source = AddSource(Constant(0.1f, speed.clipRate * 4, speed.clipRate));
  source.pitch = speed.pitch;
  output.Render(RATE / 4);
  // No latency enters here, since the position counts the frames mixed, not those heard. At 3 *
  // 44100 a quarter second is 33075 frames; one frame is allowed for rounding.
  EXPECT_NEAR(source.timeSamples, speed.framesPerSecond / 4, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerSpeedTest,
                         ::testing::Values(SpeedCase{RATE, 1.0f, RATE}, SpeedCase{24000, 1.0f, 24000},
                                           SpeedCase{RATE, 2.0f, 2 * RATE}, SpeedCase{24000, 0.5f, 12000},
                                           SpeedCase{44100, 3.0f, 3 * 44100}));

TEST_F(MixerTest, AClipThatDoesNotLoopStopsAtItsEndAndALoopWraps) {
  AudioSource& once = AddSource(Constant(0.25f, RATE / 10), 1.0f, false);
  // At volume 0 the ramp adds nothing to the levels checked below, yet its position must still
  // advance.
  AudioSource& looping = AddSource(Ramp(1000), 0.0f, true);
  const std::span<const float> heard = Listen(RATE / 5);
  EXPECT_FALSE(once.IsPlaying());
  // A clip that has run out leaves its source at the start, not at the last frame.
  EXPECT_EQ(once.timeSamples, 0);
  EXPECT_NEAR(heard[2 * 1000], 0.25f, 1e-4f);
  EXPECT_NEAR(heard[2 * (RATE / 10 + 100)], 0.0f, 1e-6f);
  EXPECT_TRUE(looping.IsPlaying());
  // Listen also renders the latency, so those frames count towards the position before it wraps at
  // 1000.
  EXPECT_EQ(looping.timeSamples, (RATE / 5 + mixer.GetLimiter().GetLatency()) % 1000);
}

TEST_F(MixerTest, MovingThePositionIsHeardAtOnce) {
  AudioSource& source = AddSource(Ramp(RATE));
  output.Render(1000);
  source.timeSamples = RATE / 2;
  const std::span<const float> heard = Listen(10);
  // The look-ahead plays a few frames first; the ramp is then near the middle.
  EXPECT_NEAR(heard[0], 0.5f, 0.01f);
  // Playback runs on from the position written here; the mixer must not put back the one it had
  // before.
  EXPECT_GE(source.timeSamples, RATE / 2);
}

TEST_F(MixerTest, PausedStoppedAndSwitchedOffSourcesNeitherSoundNorMove) {
  AudioSource& paused = AddSource(Constant(0.2f, RATE));
  AudioSource& off = AddSource(Constant(0.3f, RATE));
  AudioSource& stopped = AddSource(Constant(0.4f, RATE));
  output.Render(100);
  paused.Pause();
  off.GetObject().SetActive(false);
  stopped.Stop();
  // Taken after a first render, so the positions are not simply the initial zero.
  const int pausedAt = paused.timeSamples;
  const int offAt = off.timeSamples;
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
  EXPECT_EQ(paused.timeSamples, pausedAt);
  EXPECT_EQ(off.timeSamples, offAt);
  paused.UnPause();
  // Just the paused source returns: with the switched-off one it would be 0.5, with the stopped
  // one 0.6.
  EXPECT_NEAR(Level(), 0.2f, 1e-4f);
}

TEST_F(MixerTest, OneShotsPlayOverTheSourceAtItsVolumeAndDieWithIt) {
  AudioSource& source = AddSource(nullptr, 0.5f);
  source.PlayOneShot(Constant(0.4f, RATE), 0.5f);
  source.PlayOneShot(Constant(0.2f, RATE));
  // Each one-shot has its own scale and the source's volume applies to both: 0.5 * (0.2 + 0.2) =
  // 0.2.
  EXPECT_NEAR(Level(), 0.5f * (0.4f * 0.5f + 0.2f), 1e-4f);
  EXPECT_EQ(mixer.GetOneShotVoiceCount(), 2);
  // One-shots wait at the source until the mixer turns them into voices of its own; the queue is
  // then empty.
  EXPECT_TRUE(source.GetPendingOneShots().empty());
  scene.Destroy(source.GetObject());
  // Destroy is completed by the flush, after which the voices must be gone although their clips
  // had time left.
  scene.FlushDestroyed();
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
  EXPECT_EQ(mixer.GetOneShotVoiceCount(), 0);
}

TEST_F(MixerTest, AVolumeChangeIsRampedRatherThanStepped) {
  AudioSource& source = AddSource(Constant(0.5f, RATE));
  output.Render(1000);
  source.volume = 0.0f;
  const std::span<const float> heard = Listen(Mixer::GAIN_RAMP_FRAMES + 100);
  // An even ramp from 0.5 moves 0.5 / GAIN_RAMP_FRAMES per frame. Twice that is allowed, while an
  // abrupt change would be a step of 0.5.
  EXPECT_LT(engine::audio::GetLargestStep(heard, 2), 0.5f * 2.0f / Mixer::GAIN_RAMP_FRAMES);
  EXPECT_NEAR(heard[heard.size() - 2], 0.0f, 1e-6f);
}

TEST_F(MixerTest, SnapshotsBlendTheirGroupsOverRealTimeEvenWhenTheGameIsPaused) {
  MixerGroup& effects = mixer.CreateGroup("Effects");
  MixerGroup& music = mixer.CreateGroup("Music");
  music.volume = 0.7f;
  engine::audio::MixerSnapshot& muted = mixer.CreateSnapshot("Muted");
  muted.SetVolume(effects, 0.0f);
  engine::audio::MixerSnapshot& audible = mixer.CreateSnapshot("Audible");
  audible.SetVolume(effects, 1.0f);
  EXPECT_EQ(mixer.FindSnapshot("Muted"), &muted);

  scene.GetClock().SetTimeScale(0.0f);
  muted.TransitionTo(0.3f);
  EXPECT_EQ(mixer.GetCurrentSnapshot(), &muted);
  // Nine frames of 1/60 s are 0.15 s, half of the 0.3 s blend, so the volume falls from 1 to 0.5
  // although game time stands still.
  loop.RunFrames(9, 1.0f / 60.0f);
  EXPECT_NEAR(effects.volume, 0.5f, 0.01f);
  EXPECT_TRUE(mixer.IsTransitioning());
  // Turned round halfway: it goes back from where it is.
  audible.TransitionTo(0.3f);
  // The new blend starts at 0.5 and takes its own full 0.3 s: halfway to 1 is 0.75.
  loop.RunFrames(9, 1.0f / 60.0f);
  EXPECT_NEAR(effects.volume, 0.75f, 0.01f);
  // One frame more than the nine needed, so rounding in the summed times cannot leave the blend
  // unfinished.
  loop.RunFrames(10, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(effects.volume, 1.0f);
  EXPECT_FALSE(mixer.IsTransitioning());
  // A group the snapshot does not name keeps its volume; no time at all is at once.
  EXPECT_FLOAT_EQ(music.volume, 0.7f);
  muted.TransitionTo(0.0f);
  EXPECT_FLOAT_EQ(effects.volume, 0.0f);
}

TEST_F(MixerTest, FramesPumpTheOutputByRealTimeAndItHearsTheGroupAtEachMoment) {
  MixerGroup& effects = mixer.CreateGroup("Effects");
  AddSource(Constant(0.5f, RATE)).outputAudioMixerGroup = &effects;
  engine::audio::MixerSnapshot& muted = mixer.CreateSnapshot("Muted");
  muted.SetVolume(effects, 0.0f);
  scene.GetClock().SetTimeScale(0.0f);
  loop.RunFrames(60, 1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(output.GetMixedFrames()), RATE, 2.0);
  muted.TransitionTo(0.5f);
  output.ClearRecording();
  loop.RunFrames(60, 1.0f / 60.0f);
  const std::span<const float> heard(output.GetSamples());
  const int quarter = RATE / 4;
  // A quarter second is half of the blend: 0.5 * 0.5 = 0.25. The latency is not skipped here,
  // hence the wide tolerance.
  EXPECT_NEAR(heard[2 * quarter], 0.25f, 0.02f);
  EXPECT_NEAR(heard[heard.size() - 2], 0.0f, 1e-6f);
  // Thirty frames of blending lower the level by about 0.5 / 30 = 0.017 each, so the bound holds
  // only if the mixer also smooths the change within a frame.
  EXPECT_LT(engine::audio::GetLargestStep(heard, 2), 0.01f);
}

TEST_F(MixerTest, EverythingIsSilentWhileTheApplicationIsInTheBackground) {
  engine::platform::Application application;
  AddSource(Constant(0.3f, RATE));
  EXPECT_NEAR(Level(), 0.3f, 1e-4f);
  application.NotifyPaused();
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
  application.NotifyResumed();
  EXPECT_NEAR(Level(), 0.3f, 1e-4f);
  // Muting works by itself, with the application back in the foreground.
  mixer.SetMuted(true);
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
}

TEST_F(MixerTest, AMixerHearsOnlyItsOwnScene) {
  engine::scene::Scene other;
  AudioSource& stranger = other.CreateUnit("Main").CreateObject("Stranger").AddBehaviour<AudioSource>();
  stranger.clip = Constant(0.4f, RATE);
  stranger.loop = true;
  stranger.Play();
  // Find does not create a mixer, so a scene with a playing source can still have none.
  EXPECT_EQ(Mixer::Find(other), nullptr);
  AddSource(Constant(0.1f, RATE));
  EXPECT_NEAR(Level(), 0.1f, 1e-4f);
  EXPECT_EQ(stranger.timeSamples, 0);
  EXPECT_EQ(&Mixer::Get(scene), &mixer);
}

// With no output nothing turns one-shots into voices, so running frames must empty the queue or it
// would grow for as long as the game plays.
TEST(MixerWithoutOutputTest, DropsOneShotsNobodyWillHear) {
  engine::scene::Scene scene;
  engine::time::FrameLoop loop(scene);
  Mixer::Get(scene);
  AudioSource& source = scene.CreateUnit("Main").CreateObject("Source").AddBehaviour<AudioSource>();
  source.PlayOneShot(Constant(0.5f, 100));
  loop.RunFrames(2);
  EXPECT_TRUE(source.GetPendingOneShots().empty());
}

}  // namespace
