#include "engine/audio/sdl/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer.h"

namespace engine::audio::sdl {

namespace {

constexpr int REQUESTED_DEVICE_FRAMES = 1024;
// A third of a second of sound: far more than the ring ever needs to hold.
constexpr std::size_t RING_SAMPLES = Mixer::SAMPLE_RATE / 3 * Mixer::CHANNELS;

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Mixer& mixer, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = Mixer::SAMPLE_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::CHANNELS;
  wanted.samples = REQUESTED_DEVICE_FRAMES;
  wanted.callback = &SdlAudioOutput::Callback;
  // The output exists before the device opens, so the callback always has somewhere to read from; the
  // device starts paused and only plays once the ring has been filled.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer, REQUESTED_DEVICE_FRAMES));
  wanted.userdata = output.get();
  SDL_AudioSpec obtained;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  output->_device = device;
  output->_deviceFrames = obtained.samples > 0 ? obtained.samples : REQUESTED_DEVICE_FRAMES;
  return output;
}

SdlAudioOutput::SdlAudioOutput(Mixer& mixer, int deviceFrames)
    : AudioOutput(mixer), _deviceFrames(deviceFrames), _ring(RING_SAMPLES) {}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so the ring outlives every read.
  if (_device != 0) SDL_CloseAudioDevice(_device);
}

void SdlAudioOutput::Pump(Mixer& mixer, float seconds) {
  if (_device == 0) return;
  // Enough for this frame's length again, plus two device buffers in case the next frame is late.
  const double frameFrames = std::clamp(static_cast<double>(seconds), 0.0, 0.1) * Mixer::SAMPLE_RATE;
  const std::size_t wanted =
      std::min(_ring.GetCapacity(),
               static_cast<std::size_t>((1.5 * frameFrames + 2.0 * _deviceFrames)) * Mixer::CHANNELS);
  const std::size_t buffered = _ring.GetReadable();
  if (buffered < wanted) {
    const std::size_t frames = (wanted - buffered) / Mixer::CHANNELS;
    _block.resize(frames * Mixer::CHANNELS);
    mixer.Mix(_block);
    _ring.Write(_block.data(), _block.size());
  }
  if (!_started) {
    SDL_PauseAudioDevice(_device, 0);
    _started = true;
  }
}

void SdlAudioOutput::Callback(void* userdata, std::uint8_t* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(userdata);
  auto* samples = reinterpret_cast<float*>(stream);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
  const std::size_t got = output->_ring.Read(samples, count);
  if (got < count) {
    std::memset(samples + got, 0, (count - got) * sizeof(float));
    if (output->_started) output->_underruns.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace engine::audio::sdl
