#include "game/presentation/sounds/music_tracks.h"

#include <vector>

namespace game::presentation::sounds {

namespace {

// Music sits well under the effects (about 8 dB below a roll), every track as loud as the others;
// plucked notes peak high over their average, so the peak has room.
constexpr float MUSIC_LOUDNESS = 0.034f;
constexpr float MUSIC_PEAK = 0.45f;

std::vector<MusicPlan> MakeDayPlans() {
  // A sunny walk in C major pentatonic: C add9, A minor 7, F major 7, G sus2, plucked.
  MusicPlan meadow;
  meadow.name = "day_meadow";
  meadow.beatsPerMinute = 76.0f;
  meadow.bars = 24;
  meadow.root = 48;
  meadow.scale = {0, 2, 4, 7, 9};
  meadow.progression = {{0, 7, 14, 16}, {-3, 4, 7, 12}, {-7, 0, 4, 9}, {-5, 2, 9, 14}};
  meadow.pad = {1.4f, 1.8f, 0.006f, 1100.0f, 0.25f, 0.11f};
  meadow.padGain = 0.045f;
  meadow.lead = MusicPlan::Lead::Pluck;
  meadow.leadGain = 0.5f;
  meadow.leadLowest = 67;
  meadow.leadHighest = 86;
  meadow.noteDensity = 0.45f;
  meadow.brightness = 0.55f;
  meadow.bassGain = 0.08f;
  meadow.sparkleGain = 0.08f;
  meadow.reverb = {1.8f, 4000.0f, 0.22f, 1.0f, 0.015f};
  meadow.seed = 11;

  // A busy little workshop in G major pentatonic: G, E minor 7, C major 7, D sus4, on a toy marimba.
  MusicPlan workshop;
  workshop.name = "day_workshop";
  workshop.beatsPerMinute = 84.0f;
  workshop.bars = 24;
  workshop.root = 43;
  workshop.scale = {0, 2, 4, 7, 9};
  workshop.progression = {{0, 7, 12, 16}, {-3, 4, 7, 14}, {-7, 0, 4, 9}, {-5, 2, 7, 12}};
  workshop.pad = {1.2f, 1.6f, 0.005f, 950.0f, 0.2f, 0.09f};
  workshop.padGain = 0.05f;
  workshop.lead = MusicPlan::Lead::Marimba;
  workshop.leadGain = 0.22f;
  workshop.leadLowest = 67;
  workshop.leadHighest = 86;
  workshop.noteDensity = 0.5f;
  workshop.brightness = 0.7f;
  workshop.bassGain = 0.08f;
  workshop.sparkleGain = 0.07f;
  workshop.reverb = {1.5f, 4500.0f, 0.2f, 1.0f, 0.012f};
  workshop.seed = 23;
  return {meadow, workshop};
}

std::vector<MusicPlan> MakeNightPlans() {
  // Starlight in A minor pentatonic: A minor 7, F major 7, C major 7, G 6, a slow music box.
  MusicPlan stars;
  stars.name = "night_stars";
  stars.beatsPerMinute = 60.0f;
  stars.bars = 16;
  stars.root = 45;
  stars.scale = {0, 3, 5, 7, 10};
  stars.progression = {{0, 7, 10, 15}, {-4, 3, 7, 12}, {3, 10, 14, 19}, {-2, 5, 14, 19}};
  stars.pad = {2.0f, 2.4f, 0.007f, 800.0f, 0.3f, 0.07f};
  stars.padGain = 0.05f;
  stars.lead = MusicPlan::Lead::MusicBox;
  stars.leadGain = 0.2f;
  stars.leadLowest = 69;
  stars.leadHighest = 88;
  stars.noteDensity = 0.3f;
  stars.brightness = 0.4f;
  stars.bassGain = 0.07f;
  stars.sparkleGain = 0.06f;
  stars.reverb = {2.8f, 3000.0f, 0.3f, 1.0f, 0.02f};
  stars.seed = 37;

  // A moonlit garden in D minor pentatonic: D minor, B flat major 7, F major 7, C, soft plucks.
  MusicPlan garden;
  garden.name = "night_garden";
  garden.beatsPerMinute = 56.0f;
  garden.bars = 16;
  garden.root = 50;
  garden.scale = {0, 3, 5, 7, 10};
  garden.progression = {{0, 7, 15, 19}, {-4, 3, 7, 12}, {3, 10, 14, 19}, {-2, 5, 10, 14}};
  garden.pad = {2.2f, 2.6f, 0.006f, 750.0f, 0.3f, 0.06f};
  garden.padGain = 0.045f;
  garden.lead = MusicPlan::Lead::Pluck;
  garden.leadGain = 0.48f;
  garden.leadLowest = 62;
  garden.leadHighest = 81;
  garden.noteDensity = 0.28f;
  garden.brightness = 0.3f;
  garden.bassGain = 0.07f;
  garden.sparkleGain = 0.06f;
  garden.reverb = {3.0f, 2800.0f, 0.32f, 1.0f, 0.02f};
  garden.seed = 41;
  return {stars, garden};
}

}  // namespace

std::span<const MusicPlan> GetMusicPlans(bool night) {
  static const std::vector<MusicPlan> day = MakeDayPlans();
  static const std::vector<MusicPlan> nightPlans = MakeNightPlans();
  return night ? nightPlans : day;
}

SoundBuffer MakeMusicTrack(const MusicPlan& plan) {
  SoundBuffer track;
  MakeMusicTrackInSlices(plan, track).Finish();
  return track;
}

SlicedWork MakeMusicTrackInSlices(const MusicPlan& plan, SoundBuffer& track) {
  for (SlicedWork composing = ComposeMusicInSlices(plan, track); composing.Step();) co_yield Slice{};
  co_yield Slice{};
  track.RemoveDc();
  co_yield Slice{};
  track.NormaliseLoudness(MUSIC_LOUDNESS, MUSIC_PEAK);
}

}  // namespace game::presentation::sounds
