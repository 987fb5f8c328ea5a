/*
 * Passes samples between two threads through indices that only grow; the mask turns them into
 * slots, and their difference is the number waiting.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace engine::audio {

namespace {

std::size_t NextPowerOfTwo(std::size_t value) {
  std::size_t result = 1;
  while (result < value) result <<= 1;
  return result;
}

}  // namespace

// The mask needs a power-of-two size: a capacity of 5 becomes 8, the mask 7, and index 10 lands in
// slot 2.
SampleRing::SampleRing(std::size_t capacity)
    : _buffer(NextPowerOfTwo(std::max<std::size_t>(capacity, 2))), _mask(_buffer.size() - 1) {}

std::size_t SampleRing::Write(const float* data, std::size_t count) {
  const std::size_t write = _writeIndex.load(std::memory_order_relaxed);
  // Acquire pairs with the consumer's release, so slots are reused only after they were read.
  const std::size_t read = _readIndex.load(std::memory_order_acquire);
  const std::size_t room = _buffer.size() - (write - read);
  const std::size_t n = std::min(count, room);
  for (std::size_t i = 0; i < n; ++i) _buffer[(write + i) & _mask] = data[i];
  // Published after the copy, so the consumer never sees an index ahead of its samples.
  _writeIndex.store(write + n, std::memory_order_release);
  return n;
}

std::size_t SampleRing::Read(float* data, std::size_t count) {
  const std::size_t read = _readIndex.load(std::memory_order_relaxed);
  const std::size_t write = _writeIndex.load(std::memory_order_acquire);
  const std::size_t n = std::min(count, write - read);
  for (std::size_t i = 0; i < n; ++i) data[i] = _buffer[(read + i) & _mask];
  _readIndex.store(read + n, std::memory_order_release);
  return n;
}

std::size_t SampleRing::GetReadable() const {
  return _writeIndex.load(std::memory_order_acquire) - _readIndex.load(std::memory_order_acquire);
}

}  // namespace engine::audio
