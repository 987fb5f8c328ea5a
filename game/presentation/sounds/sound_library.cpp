/*
 * Turns recipes and music plans into finished clips a slice at a time, and keeps the results in
 * two static maps. The workshop's jobs, the playlist's callbacks and the blocking getters advance
 * the same map entry, so one caller picks up where another stopped. An entry starts its work once,
 * steps it until nothing is left, then swaps the working state for a clip that later calls return
 * at once. The maps have no lock, so calls must not overlap between threads.
 */
#include "game/presentation/sounds/sound_library.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <utility>

#include "game/presentation/sound_workshop.h"
#include "game/presentation/sounds/music_tracks.h"

namespace game::presentation::sounds {

namespace {

// No effect peaks above this, however its recipe is balanced: room for several at once and the music.
constexpr float SFX_PEAK = 0.7f;
// Six milliseconds, 288 frames at 48 kHz: enough to bring a one-shot cut off by the trim to
// silence without a click.
constexpr float END_FADE_SECONDS = 0.006f;

// What a first level plays: its drop-in, Zimbor's rolls and bumps, the interface, the common tiles.
constexpr SoundEffect FIRST_LEVEL_EFFECTS[] = {
    SoundEffect::LevelDropIn, SoundEffect::Roll,     SoundEffect::Bump,          SoundEffect::Click,
    SoundEffect::Popup,       SoundEffect::ButtonOn, SoundEffect::ButtonOff,     SoundEffect::Wire,
    SoundEffect::GapFilled,   SoundEffect::EndTile,  SoundEffect::LevelFallAway, SoundEffect::ToolTaken,
    SoundEffect::ToolLost,
};

}  // namespace

namespace {

// The finishing steps every effect shares, once its recipe has made the raw sound.
std::shared_ptr<const engine::audio::AudioClip> FinishSound(const SoundRecipe& recipe, SoundBuffer& buffer) {
  // Trimming comes first so that the steps after it work on the length that will really be heard.
  buffer.Trim(recipe.seconds);
  if (recipe.loops) {
    buffer.RemoveDc();
  } else {
    buffer.BlockDc();
  }
  // Loudness is set after the DC step, because an offset would count towards the RMS. Loops then
  // skip the fade, which would dip them to silence at each repeat.
  buffer.NormaliseLoudness(recipe.loudness, SFX_PEAK);
  if (!recipe.loops) buffer.FadeOut(END_FADE_SECONDS);
  return buffer.TakePcm16Clip(recipe.name);
}

// An effect as it is being made, shared by everyone who asks for it.
struct SoundInMaking {
  // The recipe's coroutine holds a reference to this buffer, so the entry must not move while work
  // is under way. Declared before `work`, the buffer also outlives it on destruction.
  SoundBuffer buffer;
  SlicedWork work;
  bool started = false;
  std::shared_ptr<const engine::audio::AudioClip> clip;
};

// The first request creates an empty entry. Map nodes keep their address as others are added,
// which the references held by running recipes depend on.
SoundInMaking& FindSound(SoundEffect effect) {
  static std::map<SoundEffect, SoundInMaking> made;
  return made[effect];
}

}  // namespace

// Bypasses the map: the recipe runs to its end in a local buffer, so two calls give two separate
// clips.
std::shared_ptr<const engine::audio::AudioClip> MakeSound(const SoundRecipe& recipe) {
  SoundBuffer buffer;
  recipe.make(buffer).Finish();
  return FinishSound(recipe, buffer);
}

std::shared_ptr<const engine::audio::AudioClip> MakeSoundSlice(SoundEffect effect) {
  SoundInMaking& sound = FindSound(effect);
  if (sound.clip) return sound.clip;
  const SoundRecipe& recipe = GetSoundRecipe(effect);
  if (!sound.started) {
    sound.started = true;
    sound.work = recipe.make(sound.buffer);
  }
  // A true Step means more is left, so null here says "call again". The call that ends the work
  // also does the finishing.
  if (sound.work.Step()) return nullptr;
  // The coroutine goes before the buffer it refers to is finished and replaced.
  sound.work = SlicedWork();
  sound.clip = FinishSound(recipe, sound.buffer);
  sound.buffer = SoundBuffer();
  return sound.clip;
}

std::shared_ptr<const engine::audio::AudioClip> GetSound(SoundEffect effect) {
  // Null can only mean unfinished for an effect, so the loop ends once the remaining slices are
  // done.
  std::shared_ptr<const engine::audio::AudioClip> clip;
  while (!clip) clip = MakeSoundSlice(effect);
  return clip;
}

namespace {

// A track of the playlists as it is being made, shared by everyone who asks for it.
struct MusicInMaking {
  // Writable while the slices fill it; moved into the const `clip` at the end, so a half-made
  // track is never handed out.
  std::shared_ptr<engine::audio::AudioClip> making;
  SlicedWork work;
  bool started = false;
  std::shared_ptr<const engine::audio::AudioClip> clip;
};

// The range is checked before the map is touched, so a bad index gives null and leaves no entry
// behind. Day and night tracks with the same index have separate entries.
MusicInMaking* FindMusic(bool night, int index) {
  const std::span<const MusicPlan> plans = GetMusicPlans(night);
  if (index < 0 || index >= static_cast<int>(plans.size())) return nullptr;
  static std::map<std::pair<bool, int>, MusicInMaking> making;
  return &making[{night, index}];
}

}  // namespace

std::shared_ptr<const engine::audio::AudioClip> MakeMusicSlice(bool night, int index) {
  MusicInMaking* track = FindMusic(night, index);
  // Null has two meanings here, no such track and not finished yet; a caller that waits must rule
  // out the first itself.
  if (!track) return nullptr;
  if (track->clip) return track->clip;
  const MusicPlan& plan = GetMusicPlans(night)[static_cast<std::size_t>(index)];
  if (!track->started) {
    track->started = true;
    track->making = std::make_shared<engine::audio::AudioClip>();
    track->work = MakeMusicClipInSlices(plan, *track->making);
  }
  if (track->work.Step()) return nullptr;
  track->work = SlicedWork();
  track->clip = std::move(track->making);
  return track->clip;
}

std::shared_ptr<const engine::audio::AudioClip> GetMusic(bool night, int index) {
  // Without this check a bad index would keep the loop below running forever.
  if (!FindMusic(night, index)) return nullptr;
  std::shared_ptr<const engine::audio::AudioClip> clip;
  while (!clip) clip = MakeMusicSlice(night, index);
  return clip;
}

void WantSounds(SoundWorkshop& workshop, bool nightMusic) {
  auto want = [&workshop](SoundEffect effect, SoundWorkshop::Need need) {
    // A job makes one slice per call and returns true once the clip exists. It captures by value,
    // so it can run after this function has returned.
    workshop.Want([effect] { return MakeSoundSlice(effect) != nullptr; }, need);
  };
  for (const SoundEffect effect : FIRST_LEVEL_EFFECTS) want(effect, SoundWorkshop::Need::FirstLevel);
  for (const SoundRecipe& recipe : GetSoundRecipes()) {
    // Skips the 13 effects already wanted above, leaving 16 of the 29 recipes for later.
    if (std::find(std::begin(FIRST_LEVEL_EFFECTS), std::end(FIRST_LEVEL_EFFECTS), recipe.effect) ==
        std::end(FIRST_LEVEL_EFFECTS))
      want(recipe.effect, SoundWorkshop::Need::Later);
  }
  for (int i = 0; i < static_cast<int>(GetMusicPlans(nightMusic).size()); ++i) {
    workshop.Want([nightMusic, i] { return MakeMusicSlice(nightMusic, i) != nullptr; },
                  SoundWorkshop::Need::MusicNext);
  }
}

// Makes no audio itself: a track's callback advances the shared entry by a slice, or returns the
// kept clip.
std::vector<MusicTrack> GetPlaylist(bool night) {
  std::vector<MusicTrack> playlist;
  for (int i = 0; i < static_cast<int>(GetMusicPlans(night).size()); ++i)
    playlist.emplace_back([night, i] { return MakeMusicSlice(night, i); });
  return playlist;
}

}  // namespace game::presentation::sounds
