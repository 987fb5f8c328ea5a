// The output to the computer's sound device through SDL2. The device's own thread asks for sound in
// its callback and takes it from a lock-free ring; the main loop refills the ring once a frame with
// what the mixer makes, keeping a little more than a frame and two device buffers ahead. When the ring
// runs dry (a long hitch) the device plays silence rather than stale sound.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/sample_ring.h"

namespace engine::audio::sdl {

class SdlAudioOutput : public AudioOutput {
 public:
  // Opens the default device for 48 kHz stereo float (SDL converts to whatever the device wants) and
  // attaches to the mixer; nullptr, with the reason in `error`, when there is no device.
  static std::unique_ptr<SdlAudioOutput> Open(Mixer& mixer, std::string* error = nullptr);
  ~SdlAudioOutput() override;

  void Pump(Mixer& mixer, float seconds) override;

  // Device callbacks that found the ring short of sound.
  std::uint64_t GetUnderrunCount() const { return _underruns.load(std::memory_order_relaxed); }
  int GetDeviceBufferFrames() const { return _deviceFrames; }

 private:
  SdlAudioOutput(Mixer& mixer, int deviceFrames);
  static void Callback(void* userdata, std::uint8_t* stream, int length);

  std::uint32_t _device = 0;
  int _deviceFrames = 0;
  SampleRing _ring;
  std::vector<float> _block;
  std::atomic<std::uint64_t> _underruns{0};
  bool _started = false;
};

}  // namespace engine::audio::sdl
