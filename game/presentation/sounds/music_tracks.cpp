#include "game/presentation/sounds/music_tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_analysis.h"

namespace game::presentation::sounds {

namespace {

// A track is made in this many windows of floats, each a share of the loop, and kept as 16-bit
// samples: the whole track as floats would be most of what a phone lets the game hold, and every
// float window is memory the page keeps for good once it has held it.
constexpr int WINDOWS = 16;
// The room runs this many frames at a time.
constexpr int ROOM_FRAMES_PER_SLICE = 4096;
// A window is kept as 16-bit samples this many frames at a time.
constexpr int STORE_FRAMES_PER_SLICE = 16384;
// The windows are kept at half scale until the track is brought to its loudness, so no note peaks
// past what 16 bits hold (the notes together peak at about 0.6).
constexpr float HEADROOM = 0.5f;

std::int16_t ToPcm16(float value) {
  const float scaled = std::clamp(value * HEADROOM, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(scaled * 32767.0f));
}

float FromPcm16(std::int16_t value) {
  return static_cast<float>(value) * engine::audio::AudioClip::PCM16_SCALE / HEADROOM;
}

// Music sits well under the effects (about 8 dB below a roll), every track as loud as the others;
// plucked notes peak high over their average, so the peak has room.
constexpr float MUSIC_LOUDNESS = 0.034f;
constexpr float MUSIC_PEAK = 0.45f;

// Samples of the finished track read or written between two slices when it is brought to its loudness.
constexpr std::size_t LOUDNESS_SAMPLES_PER_SLICE = 1 << 16;

// Takes out the offset and scales the 16-bit track to the music's loudness (as NormaliseLoudness does
// for floats), reading it 10 ms block by block rather than as one copy of floats, a slice at a time.
SlicedWork BringToLoudness(engine::audio::AudioClip& clip) {
  const std::size_t channels = static_cast<std::size_t>(clip.channels);
  const std::size_t samples = clip.pcm16.size();
  const std::size_t frames = samples / channels;
  if (frames == 0) co_return;
  std::vector<double> mean(channels, 0.0);
  for (std::size_t i = 0; i < samples; ++i) {
    mean[i % channels] += clip.pcm16[i];
    if ((i + 1) % LOUDNESS_SAMPLES_PER_SLICE == 0) co_yield Slice{};
  }
  for (double& sum : mean) sum /= static_cast<double>(frames);
  // Whole blocks per slice, so a block never straddles two.
  const std::size_t block = static_cast<std::size_t>(std::max(1, clip.sampleRate / 100)) * channels;
  const std::size_t blocksPerSlice = std::max<std::size_t>(1, LOUDNESS_SAMPLES_PER_SLICE / block);
  std::vector<float> blockRms;
  std::vector<float> floats;
  float peak = 0.0f;
  for (std::size_t start = 0; start < samples; start += block) {
    const std::size_t end = std::min(samples, start + block);
    floats.resize(end - start);
    for (std::size_t i = start; i < end; ++i) {
      floats[i - start] = static_cast<float>(clip.pcm16[i] - mean[i % channels]);
      peak = std::max(peak, std::fabs(floats[i - start]));
    }
    blockRms.push_back(engine::audio::GetRms(floats));
    if (blockRms.size() % blocksPerSlice == 0) co_yield Slice{};
  }
  const float loud = engine::audio::GetActiveRmsOfBlocks(blockRms);
  if (peak <= 0.0f || loud <= 0.0f) co_return;
  const double gain = std::min(MUSIC_LOUDNESS * 32767.0 / loud, MUSIC_PEAK * 32767.0 / peak);
  for (std::size_t i = 0; i < samples; ++i) {
    const double value = std::round((clip.pcm16[i] - mean[i % channels]) * gain);
    clip.pcm16[i] = static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
    if ((i + 1) % LOUDNESS_SAMPLES_PER_SLICE == 0) co_yield Slice{};
  }
}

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

std::shared_ptr<const engine::audio::AudioClip> MakeMusicClip(const MusicPlan& plan) {
  auto clip = std::make_shared<engine::audio::AudioClip>();
  MakeMusicClipInSlices(plan, *clip).Finish();
  return clip;
}

SlicedWork MakeMusicClipInSlices(const MusicPlan& plan, engine::audio::AudioClip& clip) {
  constexpr int RATE = MUSIC_SAMPLE_RATE;
  constexpr int CHANNELS = 2;
  const int loop = static_cast<int>(std::lround(GetMusicLength(plan) * RATE));
  const int tail = static_cast<int>(std::lround(MUSIC_TAIL_SECONDS * RATE));
  const int window = (loop + WINDOWS - 1) / WINDOWS;
  clip.name = plan.name;
  clip.sampleRate = RATE;
  clip.channels = CHANNELS;
  clip.samples.clear();
  clip.pcm16.assign(static_cast<std::size_t>(loop) * CHANNELS, 0);
  co_yield Slice{};

  // Keeps the window's frames [from, to) (its own numbering) that lie within the loop.
  auto store = [&clip, loop](const SoundBuffer& piece, int from, int to) {
    for (int i = from; i < std::min({to, piece.GetFrames(), loop - piece.GetFirstFrame()}); ++i)
      for (int c = 0; c < CHANNELS; ++c)
        clip.pcm16[static_cast<std::size_t>(piece.GetFirstFrame() + i) * CHANNELS + c] =
            ToPcm16(piece.At(i, c));
  };
  auto load = [&clip](int first, int end) {
    SoundBuffer piece = SoundBuffer::Window(RATE, CHANNELS, first, end - first);
    for (int i = 0; i < piece.GetFrames(); ++i)
      for (int c = 0; c < CHANNELS; ++c)
        piece.At(i, c) = FromPcm16(clip.pcm16[static_cast<std::size_t>(first + i) * CHANNELS + c]);
    return piece;
  };
  // The loop's last window first, with what rings on past its end: the ring folds back onto the start,
  // and the room must have heard the end before the start plays.
  const int lastFirst = (WINDOWS - 1) * window;
  SoundBuffer wrapped;
  {
    SoundBuffer last = SoundBuffer::Window(RATE, CHANNELS, lastFirst, loop + tail - lastFirst);
    for (SlicedWork notes = ComposeNotesInSlices(plan, last); notes.Step();) co_yield Slice{};
    wrapped = SoundBuffer::Window(RATE, CHANNELS, 0, tail);
    for (int i = 0; i < tail; ++i)
      for (int c = 0; c < CHANNELS; ++c) wrapped.At(i, c) = last.At(loop - lastFirst + i, c);
    for (int from = 0; from < last.GetFrames(); from += STORE_FRAMES_PER_SLICE) {
      store(last, from, from + STORE_FRAMES_PER_SLICE);
      co_yield Slice{};
    }
  }
  co_yield Slice{};
  RoomRun room(plan.reverb, RATE);
  {
    const int warmup = std::min(loop - lastFirst, static_cast<int>(3.0f * plan.reverb.decay * RATE));
    const SoundBuffer end = load(loop - warmup, loop);
    for (int from = 0; from < end.GetFrames(); from += ROOM_FRAMES_PER_SLICE) {
      room.Listen(end, from, std::min(end.GetFrames(), from + ROOM_FRAMES_PER_SLICE));
      co_yield Slice{};
    }
  }
  co_yield Slice{};
  // Then the loop from its start, window by window: the notes (the last window's were kept, dry), the
  // ring from the end, the room.
  for (int first = 0; first < loop; first += window) {
    const int end = std::min(loop, first + window);
    SoundBuffer piece =
        first == lastFirst ? load(first, end) : SoundBuffer::Window(RATE, CHANNELS, first, end - first);
    if (first != lastFirst)
      for (SlicedWork notes = ComposeNotesInSlices(plan, piece); notes.Step();) co_yield Slice{};
    for (int i = std::max(first, 0); i < std::min(end, tail); ++i)
      for (int c = 0; c < CHANNELS; ++c) piece.At(i - first, c) += wrapped.At(i, c);
    for (int from = 0; from < piece.GetFrames(); from += ROOM_FRAMES_PER_SLICE) {
      room.Apply(piece, from, std::min(piece.GetFrames(), from + ROOM_FRAMES_PER_SLICE));
      co_yield Slice{};
    }
    for (int from = 0; from < piece.GetFrames(); from += STORE_FRAMES_PER_SLICE) {
      store(piece, from, from + STORE_FRAMES_PER_SLICE);
      co_yield Slice{};
    }
  }
  for (SlicedWork loudness = BringToLoudness(clip); loudness.Step();) co_yield Slice{};
}

}  // namespace game::presentation::sounds
