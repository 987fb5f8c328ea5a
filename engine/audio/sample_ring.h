// A single-producer, single-consumer ring of float samples without locks: the main loop writes what
// the mixer made, the audio device's thread reads it. Each side only ever moves its own index.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine::audio {

class SampleRing {
 public:
  // Room for `capacity` samples (rounded up to a power of two).
  explicit SampleRing(std::size_t capacity);

  // Producer: appends up to count samples; returns how many fitted.
  std::size_t Write(const float* data, std::size_t count);
  // Consumer: takes up to count samples; returns how many there were.
  std::size_t Read(float* data, std::size_t count);

  // Samples waiting to be read (exact on the consumer's side, a lower bound on the producer's).
  std::size_t GetReadable() const;
  std::size_t GetCapacity() const { return _buffer.size(); }

 private:
  std::vector<float> _buffer;
  std::size_t _mask;
  std::atomic<std::size_t> _writeIndex{0};
  std::atomic<std::size_t> _readIndex{0};
};

}  // namespace engine::audio
