// The sound workshop makes what is wanted in the order of need (first come first within a need), moves
// a track that is asked for again up to the more urgent need, never queues a track that is made, and
// keeps making in later frames what the budget of one frame left over. The audio controller with a
// workshop waits for a track being made instead of making it in the frame that plays it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_output.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/sound_workshop.h"

namespace game::presentation {
namespace {

using Need = SoundWorkshop::Need;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int MUSIC_RATE = 1000;

// A track whose making takes `slices` calls, each written down in `log`.
MusicTrack SlicedTrack(const std::string& name, int slices, std::vector<std::string>& log) {
  auto left = std::make_shared<int>(slices);
  return MusicTrack([name, left, &log]() -> std::shared_ptr<const engine::audio::AudioClip> {
    log.push_back(name);
    if (--*left > 0) return nullptr;
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->sampleRate = MUSIC_RATE;
    clip->samples.assign(10 * MUSIC_RATE, 0.1f);
    return clip;
  });
}

class SoundWorkshopTest : public ::testing::Test {
 protected:
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  SoundWorkshop& workshop = unit.CreateObject("Workshop").AddBehaviour<SoundWorkshop>();
  std::vector<std::string> log;

  SoundWorkshop::Job Effect(const std::string& name) {
    return [this, name] {
      log.push_back(name);
      return true;
    };
  }
};

TEST_F(SoundWorkshopTest, MakesTheMoreUrgentFirstAndTracksAskedAgainMoveUp) {
  const MusicTrack later = SlicedTrack("later track", 2, log);
  const MusicTrack now = SlicedTrack("now track", 1, log);
  workshop.Want(Effect("late effect"), Need::Later);
  workshop.WantTrack(later, Need::MusicNext);
  workshop.WantTrack(now, Need::MusicNext);
  workshop.Want(Effect("level effect 1"), Need::FirstLevel);
  workshop.Want(Effect("level effect 2"), Need::FirstLevel);
  // Asked again more urgently: it goes ahead of the later effect; asked again less urgently: it stays.
  workshop.WantTrack(now, Need::MusicNow);
  workshop.WantTrack(now, Need::MusicNext);
  workshop.Finish();
  EXPECT_EQ(log, (std::vector<std::string>{"level effect 1", "level effect 2", "now track", "late effect",
                                           "later track", "later track"}));
  EXPECT_TRUE(workshop.IsIdle());
  EXPECT_TRUE(later.IsMade());
  // A track that is made is not made again.
  workshop.WantTrack(later, Need::MusicNow);
  EXPECT_TRUE(workshop.IsIdle());
}

TEST_F(SoundWorkshopTest, WorkLeftOverGoesOnInTheNextFrames) {
  workshop.budgetSeconds = 0.0f;
  const MusicTrack track = SlicedTrack("track", 3, log);
  workshop.WantTrack(track, Need::MusicNow);
  loop.RunFrames(2, FRAME);
  EXPECT_FALSE(track.IsMade());
  loop.RunFrames(1, FRAME);
  EXPECT_TRUE(track.IsMade());
  EXPECT_EQ(log.size(), 3u);
}

class AudioWithWorkshopTest : public SoundWorkshopTest {
 protected:
  AudioWithWorkshopTest() {
    audio = &unit.CreateObject("AudioController").AddBehaviour<AudioController>();
    audio->musicFadeDuration = 1.0f;
    audio->soundWorkshop = &workshop;
    workshop.budgetSeconds = 0.0f;
  }
  engine::audio::null::NullAudioOutput output{engine::audio::Mixer::Get(scene)};
  AudioController* audio = nullptr;
};

TEST_F(AudioWithWorkshopTest, ATrackBeingMadeFadesInOnceItIsWhole) {
  audio->music = {SlicedTrack("a", 5, log), SlicedTrack("b", 5, log)};
  loop.RunFrames(1, FRAME);
  // The first frame only starts the making: the track is not made in the frame that wants it.
  EXPECT_TRUE(audio->IsWaitingForMusicTrack());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  loop.RunFrames(5, FRAME);
  EXPECT_FALSE(audio->IsWaitingForMusicTrack());
  EXPECT_TRUE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_TRUE(audio->IsMonitoringForMusicCrossFade());
  EXPECT_EQ(audio->GetSamplesCountToCrossFade(), static_cast<int>((10.0f - 1.0f - 0.3f) * MUSIC_RATE));
  // The next track is made behind the first, ready for the cross-fade.
  loop.RunFrames(5, FRAME);
  EXPECT_TRUE(workshop.IsIdle());
  EXPECT_TRUE(audio->music[0].IsMade() && audio->music[1].IsMade());
}

TEST_F(AudioWithWorkshopTest, MusicSwitchedOffWhileATrackIsMadeNeverStartsIt) {
  audio->music = {SlicedTrack("a", 5, log)};
  loop.RunFrames(2, FRAME);
  ASSERT_TRUE(audio->IsWaitingForMusicTrack());
  audio->DisableMusic();
  EXPECT_FALSE(audio->IsWaitingForMusicTrack());
  loop.RunFrames(10, FRAME);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_FALSE(audio->GetMusicChannel(2)->IsPlaying());
  audio->EnableMusic();
  loop.RunFrames(1, FRAME);
  EXPECT_TRUE(audio->GetMusicChannel(audio->GetActiveMusicChannel())->IsPlaying());
}

}  // namespace
}  // namespace game::presentation
