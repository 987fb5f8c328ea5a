#include "game/presentation/sounds/sound_library.h"

#include <array>
#include <map>
#include <utility>

#include "game/presentation/sounds/music_tracks.h"

namespace game::presentation::sounds {

namespace {

// No effect peaks above this, however its recipe is balanced: room for several at once and the music.
constexpr float SFX_PEAK = 0.7f;
constexpr float END_FADE_SECONDS = 0.006f;

}  // namespace

std::shared_ptr<const engine::audio::AudioClip> MakeSound(const SoundRecipe& recipe) {
  SoundBuffer buffer = recipe.make();
  buffer.Trim(recipe.seconds);
  if (recipe.loops) {
    buffer.RemoveDc();
  } else {
    buffer.BlockDc();
  }
  buffer.NormaliseLoudness(recipe.loudness, SFX_PEAK);
  if (!recipe.loops) buffer.FadeOut(END_FADE_SECONDS);
  return buffer.ToClip(recipe.name);
}

std::shared_ptr<const engine::audio::AudioClip> GetSound(SoundEffect effect) {
  static std::map<SoundEffect, std::shared_ptr<const engine::audio::AudioClip>> made;
  auto& clip = made[effect];
  if (!clip) clip = MakeSound(GetSoundRecipe(effect));
  return clip;
}

std::shared_ptr<const engine::audio::AudioClip> GetMusic(bool night, int index) {
  const std::span<const MusicPlan> plans = GetMusicPlans(night);
  if (index < 0 || index >= static_cast<int>(plans.size())) return nullptr;
  static std::map<std::pair<bool, int>, std::shared_ptr<const engine::audio::AudioClip>> made;
  auto& clip = made[{night, index}];
  if (!clip)
    clip = MakeMusicTrack(plans[static_cast<std::size_t>(index)])
               .ToClip(plans[static_cast<std::size_t>(index)].name);
  return clip;
}

std::vector<MusicTrack> GetPlaylist(bool night) {
  std::vector<MusicTrack> playlist;
  for (int i = 0; i < static_cast<int>(GetMusicPlans(night).size()); ++i)
    playlist.emplace_back([night, i] { return GetMusic(night, i); });
  return playlist;
}

}  // namespace game::presentation::sounds
