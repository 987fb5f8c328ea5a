// The lock-free ring between the main loop and the audio device's thread: it never hands out more than
// was written, keeps the order across the wrap, and survives a producer and a consumer racing.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/sample_ring.h"

namespace {

using engine::audio::SampleRing;

TEST(SampleRingTest, HoldsAtMostItsCapacityAndKeepsOrderAcrossTheWrap) {
  SampleRing ring(6);
  EXPECT_EQ(ring.GetCapacity(), 8u);
  const std::vector<float> first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.Write(first.data(), first.size()), 8u);
  EXPECT_EQ(ring.GetReadable(), 8u);
  std::vector<float> out(5);
  EXPECT_EQ(ring.Read(out.data(), 5), 5u);
  EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 5}));
  const std::vector<float> more = {20, 21, 22, 23};
  EXPECT_EQ(ring.Write(more.data(), more.size()), 4u);
  out.assign(10, 0.0f);
  EXPECT_EQ(ring.Read(out.data(), 10), 7u);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 7), (std::vector<float>{6, 7, 8, 20, 21, 22, 23}));
  EXPECT_EQ(ring.Read(out.data(), 1), 0u);
}

TEST(SampleRingTest, AProducerAndAConsumerOnTwoThreadsPassEverySampleInOrder) {
  SampleRing ring(256);
  constexpr int COUNT = 200000;
  std::thread producer([&ring] {
    int next = 0;
    std::vector<float> block(37);
    while (next < COUNT) {
      int n = 0;
      for (; n < 37 && next + n < COUNT; ++n) block[n] = static_cast<float>(next + n);
      next += static_cast<int>(ring.Write(block.data(), static_cast<std::size_t>(n)));
    }
  });
  int expected = 0;
  bool inOrder = true;
  std::vector<float> block(53);
  while (expected < COUNT) {
    const std::size_t got = ring.Read(block.data(), block.size());
    for (std::size_t i = 0; i < got; ++i) inOrder = inOrder && block[i] == static_cast<float>(expected++);
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(ring.GetReadable(), 0u);
}

}  // namespace
