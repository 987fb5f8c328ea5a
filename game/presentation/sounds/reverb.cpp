#include "game/presentation/sounds/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/presentation/sounds/filters.h"

namespace game::presentation::sounds {

namespace {

// Delays in milliseconds, mutually far from simple ratios so the echoes do not line up.
constexpr std::array<float, 6> COMB_MS = {29.7f, 37.1f, 41.1f, 43.7f, 31.3f, 35.9f};
constexpr std::array<float, 3> ALLPASS_MS = {5.0f, 1.7f, 0.73f};
constexpr float STEREO_SPREAD_MS = 0.53f;

class Comb {
 public:
  Comb(int length, float feedback, float damping, int rate)
      : _line(static_cast<std::size_t>(length), 0.0f), _feedback(feedback), _damping(damping, rate) {}
  float Process(float x) {
    const float out = _line[_index];
    _line[_index] = x + _damping.LowPass(out) * _feedback;
    if (++_index == _line.size()) _index = 0;
    return out;
  }

 private:
  std::vector<float> _line;
  std::size_t _index = 0;
  float _feedback;
  OnePole _damping;
};

class Allpass {
 public:
  explicit Allpass(int length) : _line(static_cast<std::size_t>(length), 0.0f) {}
  float Process(float x) {
    const float delayed = _line[_index];
    const float y = delayed - GAIN * x;
    _line[_index] = x + GAIN * y;
    if (++_index == _line.size()) _index = 0;
    return y;
  }

 private:
  static constexpr float GAIN = 0.6f;
  std::vector<float> _line;
  std::size_t _index = 0;
};

struct Tank {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;

  Tank(const ReverbParameters& reverb, int rate, float spreadMs) {
    for (const float ms : COMB_MS) {
      const int length = std::max(1, static_cast<int>((ms + spreadMs) * 0.001f * rate));
      const float feedback = std::pow(10.0f, -3.0f * (static_cast<float>(length) / rate) / reverb.decay);
      combs.emplace_back(length, feedback, reverb.damping, rate);
    }
    for (const float ms : ALLPASS_MS)
      allpasses.emplace_back(std::max(1, static_cast<int>((ms + spreadMs * 0.3f) * 0.001f * rate)));
  }

  float Process(float x) {
    float sum = 0.0f;
    for (Comb& comb : combs) sum += comb.Process(x);
    sum /= static_cast<float>(combs.size());
    for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
    return sum;
  }
};

// The whole room: the pre-delay, then a tank for each side; mono input, a wet pair out.
class Room {
 public:
  Room(const ReverbParameters& reverb, int rate, int predelayFrames)
      : _left(reverb, rate, 0.0f),
        _right(reverb, rate, STEREO_SPREAD_MS),
        _delayLine(static_cast<std::size_t>(predelayFrames) + 1, 0.0f),
        _gain(TAIL_GAIN * reverb.wet) {}

  // The tail at this frame; `stereo` false leaves the right side alone.
  void Process(float input, bool stereo, float& wetLeft, float& wetRight) {
    const float delayed = _delayLine[_delayIndex];
    _delayLine[_delayIndex] = input;
    if (++_delayIndex == _delayLine.size()) _delayIndex = 0;
    wetLeft = _left.Process(delayed) * _gain;
    if (stereo) wetRight = _right.Process(delayed) * _gain;
  }

 private:
  // The combs' average is quiet; this brings the tail up to about the level of the sound.
  static constexpr float TAIL_GAIN = 3.0f;
  Tank _left;
  Tank _right;
  std::vector<float> _delayLine;
  std::size_t _delayIndex = 0;
  float _gain;
};

float MonoAt(const SoundBuffer& buffer, int frame) {
  float input = 0.0f;
  for (int c = 0; c < buffer.GetChannels(); ++c) input += buffer.At(frame, c);
  return input / static_cast<float>(buffer.GetChannels());
}

// The room over frames [first, end) of the buffer, in place.
void ApplyRoom(Room& room, SoundBuffer& buffer, const ReverbParameters& reverb, int first, int end) {
  const bool stereo = buffer.GetChannels() == 2;
  float wetLeft = 0.0f;
  float wetRight = 0.0f;
  for (int i = first; i < end; ++i) {
    room.Process(MonoAt(buffer, i), stereo, wetLeft, wetRight);
    buffer.At(i, 0) = buffer.At(i, 0) * reverb.dry + wetLeft;
    if (stereo) buffer.At(i, 1) = buffer.At(i, 1) * reverb.dry + wetRight;
  }
}

// The room's tail runs this many frames at a time when a track is made in slices, and an effect's
// room (at twice the rate, often in stereo) this many.
constexpr int FRAMES_PER_SLICE = 8192;
constexpr int EFFECT_FRAMES_PER_SLICE = 4096;

}  // namespace

class RoomRun::State : public Room {
 public:
  using Room::Room;
};

RoomRun::RoomRun(const ReverbParameters& reverb, int sampleRate)
    : _room(std::make_unique<State>(
          reverb, sampleRate, std::max(0, static_cast<int>(std::lround(reverb.predelay * sampleRate))))),
      _reverb(reverb) {}
RoomRun::~RoomRun() = default;
RoomRun::RoomRun(RoomRun&&) noexcept = default;
RoomRun& RoomRun::operator=(RoomRun&&) noexcept = default;

void RoomRun::Listen(const SoundBuffer& buffer, int first, int end) {
  const bool stereo = buffer.GetChannels() == 2;
  float wetLeft = 0.0f;
  float wetRight = 0.0f;
  for (int i = first; i < end; ++i) _room->Process(MonoAt(buffer, i), stereo, wetLeft, wetRight);
}

void RoomRun::Apply(SoundBuffer& buffer, int first, int end) {
  ApplyRoom(*_room, buffer, _reverb, first, end);
}

void ApplyReverb(SoundBuffer& buffer, const ReverbParameters& reverb) {
  ApplyReverbInSlices(buffer, reverb).Finish();
}

SlicedWork ApplyReverbInSlices(SoundBuffer& buffer, ReverbParameters reverb) {
  Room room(reverb, buffer.GetSampleRate(), std::max(0, buffer.ToFrames(reverb.predelay)));
  const int frames = buffer.GetFrames();
  for (int first = 0; first < frames; first += EFFECT_FRAMES_PER_SLICE) {
    ApplyRoom(room, buffer, reverb, first, std::min(frames, first + EFFECT_FRAMES_PER_SLICE));
    co_yield Slice{};
  }
}

void ApplyLoopedReverb(SoundBuffer& loop, const ReverbParameters& reverb, float warmupSeconds) {
  ApplyLoopedReverbInSlices(loop, reverb, warmupSeconds).Finish();
}

SlicedWork ApplyLoopedReverbInSlices(SoundBuffer& loop, ReverbParameters reverb, float warmupSeconds) {
  const int frames = loop.GetFrames();
  const int warmup = std::min(frames, loop.ToFrames(warmupSeconds));
  if (frames == 0) co_return;
  RoomRun room(reverb, loop.GetSampleRate());
  // The loop's end first, only to fill the room; then the loop itself, in place: each frame is read
  // before it is written, so no second copy of the track is needed.
  for (int first = frames - warmup; first < frames; first += FRAMES_PER_SLICE) {
    room.Listen(loop, first, std::min(frames, first + FRAMES_PER_SLICE));
    co_yield Slice{};
  }
  for (int first = 0; first < frames; first += FRAMES_PER_SLICE) {
    co_yield Slice{};
    room.Apply(loop, first, std::min(frames, first + FRAMES_PER_SLICE));
  }
}

}  // namespace game::presentation::sounds
