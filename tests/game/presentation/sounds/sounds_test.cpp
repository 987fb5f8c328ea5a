// The game's sounds, read as numbers since nobody here can listen: every effect is audible, as long as
// it should be, never clipping, free of DC and of clicks at its ends (or, for a loop, at its seam); the
// music tracks are calm minutes of seamless loop at the music's loudness; the pieces they are made of
// are tuned and repeatable; and the sounds reach the tiles, Zimbor and the audio controller.
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_analysis.h"
#include "engine/scene/scene.h"
#include "game/flow/tile_kind_registry.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/end_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/sounds/assign_sounds.h"
#include "game/presentation/sounds/instruments.h"
#include "game/presentation/sounds/music_tracks.h"
#include "game/presentation/sounds/noise.h"
#include "game/presentation/sounds/reverb.h"
#include "game/presentation/sounds/sound_library.h"

namespace game::presentation::sounds {
namespace {

using engine::audio::AudioClip;

// The mean size of a step between neighbouring frames: what an ordinary step looks like in this sound.
float MeanStep(const AudioClip& clip) {
  const std::vector<float> samples = clip.ToFloats();
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = static_cast<std::size_t>(clip.channels); i < samples.size(); ++i, ++count)
    sum += std::fabs(samples[i] - samples[i - static_cast<std::size_t>(clip.channels)]);
  return count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f;
}

bool AllFinite(const AudioClip& clip) {
  for (const float sample : clip.ToFloats()) {
    if (!std::isfinite(sample)) return false;
  }
  return true;
}

class SoundRecipeTest : public ::testing::TestWithParam<SoundRecipe> {};

TEST_P(SoundRecipeTest, IsAudibleOfItsLengthAndFreeOfClippingDcAndClicks) {
  const SoundRecipe& recipe = GetParam();
  const std::shared_ptr<const AudioClip> clip = MakeSound(recipe);
  ASSERT_TRUE(clip);
  ASSERT_TRUE(AllFinite(*clip));
  EXPECT_EQ(clip->name, recipe.name);
  EXPECT_EQ(clip->sampleRate, SFX_SAMPLE_RATE);
  const engine::audio::AudioStats stats = engine::audio::Analyse(*clip);
  EXPECT_NEAR(stats.durationSeconds, recipe.seconds, 1.0f / SFX_SAMPLE_RATE);
  EXPECT_LE(stats.peak, 0.7f + 1e-5f);
  // At its loudness, or only a little below where its peak held it back.
  EXPECT_LE(stats.activeRms, recipe.loudness * 1.01f);
  EXPECT_GE(stats.activeRms, recipe.loudness * 0.5f);
  EXPECT_LT(std::fabs(stats.dcOffset), 1e-3f);
  if (recipe.loops) {
    EXPECT_LE(stats.loopSeamStep, 3.0f * MeanStep(*clip));
  } else {
    // Starts from and returns to silence.
    const std::size_t count = clip->GetSampleCount();
    for (int c = 0; c < clip->channels; ++c) {
      EXPECT_LT(std::fabs(clip->GetSample(static_cast<std::size_t>(c))), 1e-3f);
      EXPECT_LT(std::fabs(clip->GetSample(count - clip->channels + c)), 1e-3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundRecipeTest,
                         ::testing::ValuesIn(GetSoundRecipes().begin(), GetSoundRecipes().end()),
                         [](const ::testing::TestParamInfo<SoundRecipe>& info) {
                           return std::string(info.param.name);
                         });

TEST(SoundRecipesTest, ComeInTheOrderOfTheirEffectsAndRepeatExactly) {
  for (std::size_t i = 0; i < GetSoundRecipes().size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(GetSoundRecipes()[i].effect), i) << GetSoundRecipes()[i].name;
  EXPECT_EQ(MakeSound(GetSoundRecipe(SoundEffect::LevelDropIn))->ToFloats(),
            MakeSound(GetSoundRecipe(SoundEffect::LevelDropIn))->ToFloats());
  // The library makes each clip once and shares it.
  EXPECT_EQ(GetSound(SoundEffect::Roll), GetSound(SoundEffect::Roll));
}

// The effects that ring in a room are the longest to make: each comes a few notes or a stretch of the
// room at a time, so the workshop never spends a frame on a whole one, and the slices add up to
// exactly the effect made at once.
TEST(SoundRecipesTest, EffectsInARoomAreMadeInManySlices) {
  for (const SoundEffect effect : {SoundEffect::EndTile, SoundEffect::LevelDropIn, SoundEffect::Teleport,
                                   SoundEffect::LevelFallAway, SoundEffect::Wardrobe}) {
    const SoundRecipe& recipe = GetSoundRecipe(effect);
    SoundBuffer sliced;
    int slices = 0;
    for (SlicedWork work = recipe.make(sliced); work.Step();) ++slices;
    EXPECT_GE(slices, 10) << recipe.name;
    SoundBuffer whole;
    recipe.make(whole).Finish();
    EXPECT_EQ(sliced.GetSamples(), whole.GetSamples()) << recipe.name;
  }
}

class MusicTrackTest : public ::testing::TestWithParam<std::pair<bool, int>> {};

TEST_P(MusicTrackTest, IsACalmMinuteOfSeamlessLoopAtTheMusicsLoudness) {
  const auto [night, index] = GetParam();
  const MusicPlan& plan = GetMusicPlans(night)[static_cast<std::size_t>(index)];
  const std::shared_ptr<const AudioClip> clip = GetMusic(night, index);
  ASSERT_TRUE(clip);
  ASSERT_TRUE(AllFinite(*clip));
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, MUSIC_SAMPLE_RATE);
  // Kept at 16 bits, as every sound: music is most of what the game holds in memory.
  EXPECT_TRUE(clip->samples.empty());
  EXPECT_FALSE(clip->pcm16.empty());
  const engine::audio::AudioStats stats = engine::audio::Analyse(*clip);
  EXPECT_NEAR(stats.durationSeconds, GetMusicLength(plan), 1e-3f);
  EXPECT_GE(stats.durationSeconds, 60.0f);
  EXPECT_LE(stats.durationSeconds, 90.0f);
  EXPECT_LE(stats.peak, 0.45f + 1e-5f);
  EXPECT_NEAR(stats.activeRms, 0.034f, 0.002f);
  EXPECT_LT(std::fabs(stats.dcOffset), 1e-3f);
  EXPECT_LE(stats.loopSeamStep, 3.0f * MeanStep(*clip));
  // Calm: no hiss, most of the sound well below the top octaves.
  EXPECT_GT(stats.spectralCentroid, 150.0f);
  EXPECT_LT(stats.spectralCentroid, 1500.0f);
  // No stretch of silence anywhere in the loop.
  const std::vector<float> floats = clip->ToFloats();
  const std::span<const float> samples(floats);
  const std::size_t second = static_cast<std::size_t>(MUSIC_SAMPLE_RATE) * 2;
  for (std::size_t start = 0; start + second <= samples.size(); start += second)
    EXPECT_GT(engine::audio::GetRms(samples.subspan(start, second)), 0.005f)
        << "silent from " << start / second << " s";
}

INSTANTIATE_TEST_SUITE_P(Playlists, MusicTrackTest,
                         ::testing::Values(std::pair{false, 0}, std::pair{false, 1}, std::pair{true, 0},
                                           std::pair{true, 1}));

// The strongest repetition period of a stretch of sound, in frames, between neighbouring lags.
float Period(const SoundBuffer& buffer, int start, int length, int shortest, int longest) {
  auto correlation = [&](int lag) {
    double sum = 0.0;
    for (int i = start; i < start + length; ++i) sum += buffer.At(i, 0) * buffer.At(i + lag, 0);
    return sum;
  };
  int best = shortest;
  for (int lag = shortest; lag <= longest; ++lag) {
    if (correlation(lag) > correlation(best)) best = lag;
  }
  // A parabola through the peak and its neighbours finds the period between whole frames.
  const double before = correlation(best - 1);
  const double at = correlation(best);
  const double after = correlation(best + 1);
  return static_cast<float>(best + 0.5 * (before - after) / (before - 2.0 * at + after));
}

TEST(InstrumentsTest, APluckedStringSoundsAtItsPitch) {
  for (const float frequency : {220.0f, 440.0f, 987.8f}) {
    SoundBuffer buffer(48000, 1, 1.0f);
    AddPluck(buffer, 0.0f, frequency, {1.5f, 0.5f, 1.0f, 5}, 1.0f);
    const float period = Period(buffer, 4800, 4800, 40, 300);
    EXPECT_NEAR(48000.0f / period, frequency, frequency * 0.005f);
  }
  EXPECT_FLOAT_EQ(NoteFrequency(69.0f), 440.0f);
  EXPECT_NEAR(NoteFrequency(81.0f), 880.0f, 1e-3f);
}

TEST(SoundBufferTest, LoopsCloseWithoutASeam) {
  // Folding: what rings past the end comes back at the start.
  SoundBuffer events(1000, 1, 1.2f);
  events.At(1005, 0) = 1.0f;
  events.WrapTail(1.0f);
  EXPECT_EQ(events.GetFrames(), 1000);
  EXPECT_FLOAT_EQ(events.At(5, 0), 1.0f);
  // Blending: a tone that does not fit the loop still runs on into its start.
  SoundBuffer tone(1000, 1, 1.1f);
  for (int i = 0; i < tone.GetFrames(); ++i)
    tone.At(i, 0) = std::sin(2.0f * 3.14159265f * 7.3f * i / 1000.0f);
  tone.CrossfadeTail(1.0f, 0.1f);
  EXPECT_LT(std::fabs(tone.At(0, 0) - tone.At(999, 0)), 0.1f);
}

TEST(ReverbTest, ALoopRingsAsTheRoomHearsItAfterGoingRoundOnce) {
  // The looped room in place must sound as the room run over the loop's end and then the loop itself.
  const ReverbParameters room{0.4f, 3000.0f, 0.5f, 0.8f, 0.01f};
  constexpr int RATE = 8000;
  constexpr float WARM_UP = 0.3f;
  for (const int channels : {1, 2}) {
    SoundBuffer loop(RATE, channels, 1.0f);
    Noise noise(5);
    for (float& sample : loop.GetSamples()) sample = noise.White() * 0.1f;
    const int frames = loop.GetFrames();
    const int warmup = loop.ToFrames(WARM_UP);
    SoundBuffer expected(RATE, channels, WARM_UP + 1.0f);
    for (int i = 0; i < warmup + frames; ++i) {
      const int from = i < warmup ? frames - warmup + i : i - warmup;
      for (int c = 0; c < channels; ++c) expected.At(i, c) = loop.At(from, c);
    }
    ApplyReverb(expected, room);
    ApplyLoopedReverb(loop, room, WARM_UP);
    for (int i = 0; i < frames; i += 97) {
      for (int c = 0; c < channels; ++c)
        ASSERT_FLOAT_EQ(loop.At(i, c), expected.At(warmup + i, c)) << channels << " channels, frame " << i;
    }
  }
}

TEST(AssignSoundsTest, HandsEveryKindItsSoundsAndKeepsWhatWasSet) {
  engine::scene::Scene scene;
  engine::scene::Unit& level = scene.CreateUnit("001");
  auto& button = level.CreateObject("Button").AddBehaviour<mechanisms::ButtonTile>();
  auto& wire = level.CreateObject("Wire").AddBehaviour<mechanisms::WireTile>();
  auto& end = level.CreateObject("End").AddBehaviour<mechanisms::EndTile>();
  const auto authored = std::make_shared<AudioClip>();
  end.sfx = authored;
  flow::TileKindRegistry::Game().AssignSounds(level);
  EXPECT_EQ(button.activatedSfx, GetSound(SoundEffect::ButtonOn));
  EXPECT_EQ(button.deactivatedSfx, GetSound(SoundEffect::ButtonOff));
  EXPECT_EQ(wire.sfx, GetSound(SoundEffect::Wire));
  EXPECT_EQ(end.sfx, authored);

  auto& audio = scene.CreateUnit("Main").CreateObject("Audio").AddBehaviour<AudioController>();
  AssignSounds(audio);
  EXPECT_EQ(audio.clickSfx, GetSound(SoundEffect::Click));
  EXPECT_EQ(audio.popupSfx, GetSound(SoundEffect::Popup));
  ASSERT_EQ(audio.music.size(), 2u);
  ASSERT_EQ(audio.nightMusic.size(), 2u);
  // Music is made when it first plays, not when it is handed over.
  EXPECT_FALSE(audio.music[0].IsMade());
}

TEST(MusicTrackEntryTest, MakesItsClipOnceForEveryCopy) {
  int made = 0;
  const MusicTrack track([&made] {
    ++made;
    return std::make_shared<const AudioClip>();
  });
  const MusicTrack copy = track;
  EXPECT_EQ(track.GetClip(), copy.GetClip());
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(MusicTrack().GetClip());
}

}  // namespace
}  // namespace game::presentation::sounds
