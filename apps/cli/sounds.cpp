// zimbor-cli sounds: makes every sound effect and music track from its recipe, writes each as a WAV
// file so a person can listen, and prints the numbers that stand in for listening: length, peak, RMS
// (whole and loud part), DC offset, brightness, the largest sample step and, for loops, the step
// across the seam; plus how long each took to make.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "apps/cli/commands.h"
#include "engine/audio/audio_analysis.h"
#include "engine/audio/wav.h"
#include "engine/core/flag_parser.h"
#include "game/presentation/sounds/music_tracks.h"
#include "game/presentation/sounds/sound_library.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
namespace sounds = game::presentation::sounds;

bool WriteWav(const fs::path& path, const engine::audio::AudioClip& clip) {
  const std::vector<std::uint8_t> bytes = engine::audio::EncodeWav(clip);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

void PrintStats(const engine::audio::AudioClip& clip, bool loops, double milliseconds) {
  const engine::audio::AudioStats stats = engine::audio::Analyse(clip);
  std::printf("%-20s %6.2f s  peak %5.3f  rms %6.4f  loud %6.4f  dc %+8.5f  centroid %6.0f Hz  step %5.3f",
              clip.name.c_str(), stats.durationSeconds, stats.peak, stats.rms, stats.activeRms,
              stats.dcOffset, stats.spectralCentroid, stats.largestStep);
  if (loops) std::printf("  seam %5.3f", stats.loopSeamStep);
  std::printf("  made in %.1f ms\n", milliseconds);
}

}  // namespace

int RunSounds(const Arguments& args) {
  std::string outFolder;
  bool noMusic = false;
  std::string flagError;
  if (!engine::FlagParser().Text("--out", outFolder).Switch("--no-music", noMusic).Parse(args, flagError)) {
    return UsageError("sounds", flagError, "usage: zimbor-cli sounds [--out DIR] [--no-music]\n");
  }
  const fs::path out = outFolder;
  const bool music = !noMusic;
  std::error_code error;
  if (!out.empty() && !fs::create_directories(out, error) && error) {
    std::cerr << "zimbor-cli sounds: cannot make " << out << ": " << error.message() << "\n";
    return 1;
  }
  int status = 0;
  auto finish = [&](const engine::audio::AudioClip& clip, bool loops, double milliseconds) {
    PrintStats(clip, loops, milliseconds);
    if (out.empty()) return;
    const fs::path path = out / (clip.name + ".wav");
    if (!WriteWav(path, clip)) {
      std::cerr << "zimbor-cli sounds: cannot write " << path << "\n";
      status = 1;
    }
  };
  using Clock = std::chrono::steady_clock;
  for (const sounds::SoundRecipe& recipe : sounds::GetSoundRecipes()) {
    const Clock::time_point start = Clock::now();
    const auto clip = sounds::MakeSound(recipe);
    finish(*clip, recipe.loops, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (music) {
    for (const bool night : {false, true}) {
      for (const sounds::MusicPlan& plan : sounds::GetMusicPlans(night)) {
        const Clock::time_point start = Clock::now();
        const auto clip = sounds::MakeMusicClip(plan);
        finish(*clip, true, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    }
  }
  return status;
}

}  // namespace cli
