// The audio controller heard through the null output: machine loops shared by count, one wire sound a
// frame, effects switched off, the pause that mutes the board but not the interface or the music,
// music that cross-fades before a track ends, playlists that never repeat a track back to back, the
// day and night switch with its delayed start, and the settings taken from the saved game.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_analysis.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null/null_audio_output.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "engine/time/frame_loop.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/colors_manager.h"

namespace game::presentation {
namespace {

using Clip = AudioController::Clip;
using Channel = AudioController::Channel;

constexpr float FRAME = 1.0f / 60.0f;
// Music clips at a low rate: cheap to make, and their positions still count in their own frames.
constexpr int MUSIC_RATE = 1000;

// A clip whose samples all hold one value, so the level heard is that value times the volumes
// applied to it. The sample count is seconds times rate: 5 seconds at MUSIC_RATE make 5000
// samples.
Clip Constant(float value, float seconds, int sampleRate = engine::audio::Mixer::SAMPLE_RATE,
              const std::string& name = "") {
  auto clip = std::make_shared<engine::audio::AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->samples.assign(static_cast<std::size_t>(seconds * sampleRate), value);
  return clip;
}

// Drives one AudioController frame by frame and reads the result in two ways: from the state of
// its channels and from the last samples that reached the null output. The constructor body can
// use the scene and the unit declared further down because members are initialised before it runs.
class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() {
    audio = &unit.CreateObject("AudioController").AddBehaviour<AudioController>();
    // The timings in the music tests are worked out from this one-second fade. Changing it shifts
    // the hand-over points and the waits they rely on.
    audio->musicFadeDuration = 1.0f;
  }

  // Rounds to whole frames: 0.2 seconds are 12 frames, while 0.07 seconds are 4.2 and become 4.
  void Seconds(float seconds) { loop.RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
  // The level of the last frame mixed (left side).
  float Heard() const {
    const std::span<const float> last = output.GetLastFrames(1);
    // Before anything has been mixed there is no frame to read, which counts as silence.
    return last.empty() ? 0.0f : last[0];
  }
  // Runs until the music channel `channel` is the active one again, at most `seconds`.
  bool RunUntilActive(int channel, float seconds) {
    // The check comes before the frame, so no time passes if the channel is already active. The
    // return below covers the last frame run.
    for (float t = 0.0f; t < seconds; t += FRAME) {
      if (audio->GetActiveMusicChannel() == channel) return true;
      loop.RunFrames(1, FRAME);
    }
    return audio->GetActiveMusicChannel() == channel;
  }
  float MusicVolume(int channel) const { return audio->GetMusicChannel(channel)->volume; }

  // The order of these members matters: the loop, the unit and the output are all built from the
  // scene, so it has to come first.
  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  engine::audio::null::NullAudioOutput output{engine::audio::Mixer::Get(scene)};
  AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, AMachineLoopSoundsWhileAnyMachineWantsIt) {
  const Clip first = Constant(0.2f, 1.0f);
  const Clip second = Constant(0.3f, 1.0f);
  const AudioController::LoopChannel& conveyor = audio->GetLoopChannel(AudioController::CONVEYOR_LOOP);
  audio->PlayConveyorLoop(first);
  audio->PlayConveyorLoop(second);
  Seconds(0.2f);
  EXPECT_EQ(conveyor.players, 2);
  // The second caller raises the count but does not replace the clip that is already looping.
  EXPECT_EQ(conveyor.channel->clip, first);
  EXPECT_TRUE(conveyor.channel->IsPlaying());
  EXPECT_FLOAT_EQ(conveyor.channel->volume, 1.0f);

  // One of two users leaves, so the loop must carry on at full volume.
  audio->StopConveyorLoop();
  Seconds(0.2f);
  EXPECT_TRUE(conveyor.channel->IsPlaying());
  EXPECT_FLOAT_EQ(conveyor.channel->volume, 1.0f);

  // The last user gone: it fades out in a tenth of a second, even with the game paused.
  scene.GetClock().SetTimeScale(0.0f);
  audio->StopConveyorLoop();
  // Three frames are half of the tenth of a second, so the volume is caught part-way. The four
  // frames after that bring the total to about 0.117 seconds, past the end of the fade.
  Seconds(0.05f);
  EXPECT_GT(conveyor.channel->volume, 0.0f);
  EXPECT_LT(conveyor.channel->volume, 1.0f);
  Seconds(0.07f);
  EXPECT_FALSE(conveyor.channel->IsPlaying());
  EXPECT_EQ(conveyor.players, 0);
  // One stop too many must leave the count at zero. A negative count would swallow the next
  // request to play.
  audio->StopConveyorLoop();
  EXPECT_EQ(conveyor.players, 0);

  // Stopping all loops clears every count at once.
  audio->PlayElevatorLoop(first);
  // Two users on the elevator loop show that StopAllLoops drops the whole count and does not
  // merely take one off.
  audio->PlayElevatorLoop(first);
  audio->PlayShredderLoop(second);
  Seconds(0.2f);
  audio->StopAllLoops();
  Seconds(0.15f);
  for (int loopIndex = 0; loopIndex < AudioController::LoopChannelsCount; ++loopIndex) {
    EXPECT_EQ(audio->GetLoopChannel(loopIndex).players, 0);
    EXPECT_FALSE(audio->GetLoopChannel(loopIndex).channel->IsPlaying());
  }
}

TEST_F(AudioControllerTest, ManyWiresSwitchingInOneFrameMakeOneSound) {
  const Clip wire = Constant(0.1f, 0.1f);
  Seconds(FRAME);
  audio->PlayWireSfx(wire);
  audio->PlayWireSfx(wire);
  audio->PlayWireSfx(wire);
  EXPECT_EQ(audio->GetPlayedSfx().size(), 1u);
  // One more frame lifts the limit, so the same clip is accepted again and the list grows to two.
  Seconds(FRAME);
  audio->PlayWireSfx(wire);
  ASSERT_EQ(audio->GetPlayedSfx().size(), 2u);
  EXPECT_EQ(audio->GetPlayedSfx().back().channel, Channel::Tiles);
}

TEST_F(AudioControllerTest, EffectsSwitchedOffPlayNothingAndAClickStartsAgainWhenRepeated) {
  audio->clickSfx = Constant(0.1f, 0.5f);
  audio->DisableSounds();
  audio->PlayZimborSfx(Constant(0.1f, 0.1f));
  audio->PlayTileSfx(Constant(0.1f, 0.1f));
  audio->PlayUiSfx(Constant(0.1f, 0.1f));
  audio->PlayClickSfx();
  EXPECT_TRUE(audio->GetPlayedSfx().empty());
  EXPECT_FALSE(audio->GetChannel(Channel::UiClick)->IsPlaying());

  audio->EnableSounds();
  // Effects are on again here, so the list stays empty because of the null clip alone.
  audio->PlayZimborSfx(nullptr);
  EXPECT_TRUE(audio->GetPlayedSfx().empty());
  audio->PlayClickSfx();
  // The click lasts 0.5 seconds, so after 0.2 it is still sounding and its position has moved on.
  // The repeat then has something to restart.
  Seconds(0.2f);
  EXPECT_GT(audio->GetChannel(Channel::UiClick)->timeSamples, 0);
  audio->PlayClickSfx();
  // Read before another frame is run, since mixing would move the position away from zero again.
  EXPECT_EQ(audio->GetChannel(Channel::UiClick)->timeSamples, 0);
  EXPECT_TRUE(audio->GetChannel(Channel::UiClick)->IsPlaying());
  // Both clicks are counted. The requests made while effects were off, and the null clip, left no
  // entry.
  EXPECT_EQ(audio->GetPlayedSfx().size(), 2u);
}

TEST_F(AudioControllerTest, PausingMutesZimborTilesAndLoopsButNotTheInterfaceOrTheMusic) {
  audio->OnUnpaused();
  audio->PlayConveyorLoop(Constant(0.2f, 1.0f));
  // Long enough for the loop's fade-in and the group's fade to finish, leaving the bare 0.2 of the
  // clip.
  Seconds(0.4f);
  EXPECT_NEAR(Heard(), 0.2f, 1e-3f);

  scene.GetClock().SetTimeScale(0.0f);
  audio->OnPaused();
  // The group takes 0.3 seconds to fade, in real time because the clock is stopped: 9 frames bring
  // it to about half, and 10 more carry it past the end.
  Seconds(0.15f);
  EXPECT_NEAR(audio->mixerGroup->volume, 0.5f, 0.05f);
  Seconds(0.17f);
  EXPECT_FLOAT_EQ(audio->mixerGroup->volume, 0.0f);
  EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
  // The one-shot channels of the board are muted too; the interface and the level's sounds are not.
  audio->PlayZimborSfx(Constant(0.3f, 1.0f));
  audio->PlayTileSfx(Constant(0.3f, 1.0f));
  Seconds(0.1f);
  EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
  audio->PlayUiSfx(Constant(0.05f, 1.0f));
  audio->PlayTileLoadUnloadSfx(Constant(0.07f, 1.0f));
  Seconds(0.1f);
  // The interface clip and the level clip add up: 0.05 + 0.07 = 0.12.
  EXPECT_NEAR(Heard(), 0.12f, 1e-3f);

  audio->OnUnpaused();
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(audio->mixerGroup->volume, 1.0f);
  // The conveyor gives 0.2, the Zimbor and tile clips 0.3 each, and the two unmuted clips 0.12, so
  // 0.92 in all. The one-second clips started while paused are at most 0.55 seconds old here, so
  // they are still sounding.
  EXPECT_NEAR(Heard(), 0.2f + 0.6f + 0.12f, 1e-3f);
}

TEST_F(AudioControllerTest, TheLevelChannelFollowsTheSpeedOfTheLevelAnimations) {
  audio->SetTileLoadUnloadPitchAndVolume(3.0f, 0.5f);
  audio->PlayTileLoadUnloadSfx(Constant(0.2f, 1.0f));
  // At pitch 3 the one-second clip lasts a third of a second, so it has to be read early. The
  // pitch leaves a constant level alone, and the volume makes it 0.2 * 0.5 = 0.1.
  Seconds(0.1f);
  EXPECT_NEAR(Heard(), 0.1f, 1e-3f);
  EXPECT_EQ(audio->GetPlayedSfx().back().channel, Channel::TilesLoadUnload);
  EXPECT_FLOAT_EQ(audio->GetChannel(Channel::TilesLoadUnload)->pitch, 3.0f);
}

TEST_F(AudioControllerTest, MusicFadesInAndCrossFadesToTheNextTrackBeforeTheEnd) {
  const Clip a = Constant(0.1f, 5.0f, MUSIC_RATE, "a");
  const Clip b = Constant(0.1f, 5.0f, MUSIC_RATE, "b");
  audio->music = {a, b};
  Seconds(FRAME);
  EXPECT_EQ(audio->GetActiveMusicChannel(), 1);
  EXPECT_TRUE(audio->IsMonitoringForMusicCrossFade());
  // The hand-over point lies one fade plus 0.3 seconds before the end: 5 - 1 - 0.3 = 3.7 seconds,
  // counted in the clip's own samples.
  EXPECT_EQ(audio->GetSamplesCountToCrossFade(), static_cast<int>((5.0f - 1.0f - 0.3f) * MUSIC_RATE));
  // Either track may come first, so the test remembers which one did instead of assuming it is a.
  const Clip firstTrack = audio->GetMusicChannel(1)->clip;
  // Together with the frame already run this makes half a second, the middle of the one-second
  // fade.
  Seconds(0.5f - FRAME);
  EXPECT_NEAR(MusicVolume(1), 0.4f, 0.03f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(MusicVolume(1), audio->musicVolume);

  // The hand-over comes when the track has played 3.7 of its 5 seconds.
  ASSERT_TRUE(RunUntilActive(2, 4.0f));
  EXPECT_NEAR(scene.GetClock().UnscaledTime(), 3.7, 0.05);
  EXPECT_NE(audio->GetMusicChannel(2)->clip, firstTrack);
  // Four steps of 0.2 seconds stay inside the one-second fade, so the old track is still audible
  // at each of them. The 0.3 seconds after the loop take it past the end.
  for (int step = 0; step < 4; ++step) {
    Seconds(0.2f);
    // The eased fades mirror each other: together they stay at full volume.
    EXPECT_NEAR(MusicVolume(1) + MusicVolume(2), audio->musicVolume, 0.02f);
    EXPECT_GT(MusicVolume(1), 0.0f);
  }
  Seconds(0.3f);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(2), audio->musicVolume);
}

// The parameter is the number of tracks in the playlist.
class PlaylistOrderTest : public AudioControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlaylistOrderTest, ATrackNeverPlaysTwiceInARowUnlessItIsTheOnlyOne) {
  const int tracks = GetParam();
  // With the fixture's one-second fade the hand-over point of a one-second track would fall before
  // its start. With 0.2 it lies at 1 - 0.2 - 0.3 = 0.5 seconds.
  audio->musicFadeDuration = 0.2f;
  for (int i = 0; i < tracks; ++i)
    audio->music.emplace_back(Constant(0.01f, 1.0f, MUSIC_RATE, "track " + std::to_string(i)));
  std::vector<Clip> played;
  // Enough changes to go through the playlist several times: three tracks give 15.
  for (int change = 0; change < 4 * tracks + 3; ++change) {
    // Music starts on channel 1 and changes channel with every track, so even changes are expected
    // on 1 and odd ones on 2.
    const int channel = (change % 2) + 1;
    ASSERT_TRUE(RunUntilActive(channel, 2.0f));
    Seconds(FRAME);
    played.push_back(audio->GetMusicChannel(channel)->clip);
    // Waits for the other channel (3 - 1 = 2, 3 - 2 = 1), so the next pass records the next track
    // and not this one again.
    ASSERT_TRUE(RunUntilActive(3 - channel, 2.0f));
  }
  for (std::size_t i = 1; i < played.size(); ++i) {
    if (tracks == 1) {
      EXPECT_EQ(played[i], played[0]);
    } else {
      EXPECT_NE(played[i], played[i - 1]) << "track change " << i;
    }
  }
  // Avoiding repeats is not enough, as two tracks of five could simply alternate. Each track must
  // also have been heard.
  for (const MusicTrack& track : audio->music)
    EXPECT_NE(std::find(played.begin(), played.end(), track.GetClip()), played.end());
}

// One track is the exception that has to repeat, and two tracks leave strict alternation as the
// only valid order.
INSTANTIATE_TEST_SUITE_P(Sizes, PlaylistOrderTest, ::testing::Values(1, 2, 3, 5));

// Starts each test with the day track on channel 1 and its fade-in finished. The 30-second clips
// would hand over by themselves only at 28.7 seconds, far beyond these tests, so every change of
// channel comes from a mood switch.
class DayAndNightTest : public AudioControllerTest {
 protected:
  DayAndNightTest() {
    audio->music = {day};
    audio->nightMusic = {night};
    Seconds(1.2f);
  }
  const Clip day = Constant(0.1f, 30.0f, MUSIC_RATE, "day");
  const Clip night = Constant(0.1f, 30.0f, MUSIC_RATE, "night");
};

TEST_F(DayAndNightTest, NightFadesTheDayOutAndTheNightInAtOnce) {
  ASSERT_EQ(audio->GetMusicChannel(1)->clip, day);
  IMusicMood& mood = *audio;
  mood.SetNightMusic(true);
  EXPECT_TRUE(audio->IsNightMusicPlaying());
  // The active channel changes within the call, before any frame is run. Just the volumes need
  // time.
  EXPECT_EQ(audio->GetActiveMusicChannel(), 2);
  EXPECT_EQ(audio->GetMusicChannel(2)->clip, night);
  Seconds(1.1f);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_FLOAT_EQ(MusicVolume(2), audio->musicVolume);
  // Asking again for what plays changes nothing.
  audio->SetNightMusic();
  EXPECT_EQ(audio->GetActiveMusicChannel(), 2);
}

TEST_F(DayAndNightTest, SwitchingBackWhileTheOtherChannelStillFadesWaitsForIt) {
  audio->SetNightMusic();
  // Leaves the day's fade-out unfinished, with about 0.7 of its second still to go, so channel 1
  // is not free yet.
  Seconds(0.3f);
  audio->SetDayMusic();
  // Channel 1 is still fading the day out: the day starts again once that fade has had its time.
  EXPECT_EQ(audio->GetActiveMusicChannel(), 1);
  EXPECT_TRUE(audio->HasDelayedMusicTrackPlayback());
  // The restart is due about one full fade after the request: not yet at 0.9 seconds, but done by
  // 1.1.
  Seconds(0.9f);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(audio->HasDelayedMusicTrackPlayback());
  EXPECT_TRUE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_EQ(audio->GetMusicChannel(1)->clip, day);
}

TEST_F(DayAndNightTest, SwitchingMusicOffDuringADelayedRestartCancelsIt) {
  audio->SetNightMusic();
  Seconds(0.3f);
  audio->SetDayMusic();
  ASSERT_TRUE(audio->HasDelayedMusicTrackPlayback());
  audio->DisableMusic();
  EXPECT_FALSE(audio->HasDelayedMusicTrackPlayback());
  // Runs well past the moment the delayed restart would have come, so a start that was not
  // cancelled would show up here.
  Seconds(2.5f);
  EXPECT_FALSE(audio->GetMusicChannel(1)->IsPlaying());
  EXPECT_FALSE(audio->GetMusicChannel(2)->IsPlaying());
  EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
  // On again: the playlist of the mood on screen.
  audio->EnableMusic();
  Seconds(1.1f);
  // The last mood asked for was day, even though it never got to play before the music went off.
  // The channel is looked up because the test does not depend on which one is used.
  EXPECT_EQ(audio->GetMusicChannel(audio->GetActiveMusicChannel())->clip, day);
  EXPECT_NEAR(Heard(), 0.1f * audio->musicVolume, 1e-3f);
}

// Builds its own scene instead of using the fixture, because the saved game and the colours have
// to be there before the controller is added.
TEST(AudioControllerStartTest, TakesTheSavedSettingsAndTheMusicOfTheMoodOnScreen) {
  engine::scene::Scene scene;
  engine::time::FrameLoop loop(scene);
  engine::storage::MemoryStorage storage;
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  auto& saved = unit.CreateObject("SavedGame").AddBehaviour<persistence::SavedGame>(storage);
  saved.soundsEnabled = false;
  saved.musicEnabled = false;
  auto& colors = unit.CreateObject("ColorsManager").AddBehaviour<ColorsManager>();
  ColorsPreset nightPreset;
  nightPreset.musicTheme = ColorsPreset::MusicTheme::Night;
  colors.presets = {nightPreset};
  auto& audio = unit.CreateObject("AudioController").AddBehaviour<AudioController>();
  audio.music = {Constant(0.1f, 5.0f, MUSIC_RATE)};
  loop.RunFrames(1, FRAME);
  EXPECT_FALSE(audio.AreSoundsEnabled());
  EXPECT_FALSE(audio.IsMusicEnabled());
  // The mood follows the colour preset even with music switched off, so the night playlist is
  // already chosen while both channels stay silent.
  EXPECT_TRUE(audio.IsNightMusicPlaying());
  EXPECT_FALSE(audio.GetMusicChannel(1)->IsPlaying());
  EXPECT_FALSE(audio.GetMusicChannel(2)->IsPlaying());
  EXPECT_EQ(AudioController::instance(unit.GetScene()), &audio);

  // A second controller gives way to the first.
  unit.CreateObject("Another").AddBehaviour<AudioController>();
  // The extra controller's object is gone after one frame, and the instance is still the first
  // one.
  loop.RunFrames(1, FRAME);
  EXPECT_EQ(AudioController::instance(unit.GetScene()), &audio);
  EXPECT_EQ(unit.FindObject("Another"), nullptr);
}

}  // namespace
}  // namespace game::presentation
