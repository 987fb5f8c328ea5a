// The resolution cap: the size a screen runs at under each choice, the order the option steps through,
// and the request to the application only when the size changes.
#include "game/flow/resolution_cap_utils.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"

namespace game::flow {
namespace {

using persistence::ResolutionCap;

TEST(ResolutionCapUtilsTest, ScreensRunAtTheCappedSizeWithTheirOwnShape) {
  const struct {
    glm::ivec2 native;
    ResolutionCap cap;
    glm::ivec2 expected;
  } cases[] = {
      {{2560, 1440}, ResolutionCap::CapAt720p, {1280, 720}},
      {{2560, 1440}, ResolutionCap::CapAt1080p, {1920, 1080}},
      {{2560, 1440}, ResolutionCap::None, {2560, 1440}},
      {{1280, 600}, ResolutionCap::CapAt1080p, {1280, 600}},  // smaller both ways
      {{2340, 1080}, ResolutionCap::CapAt720p, {1560, 720}},  // wider than 16:9: the shorter side is capped
      {{1170, 2532}, ResolutionCap::CapAt720p, {720, 1558}},  // upright: the width, its shorter side
      {{2532, 1170}, ResolutionCap::CapAt720p, {1558, 720}},  // the same phone turned
      {{1536, 2048}, ResolutionCap::CapAt1080p, {1080, 1440}},
      {{700, 1600}, ResolutionCap::CapAt720p, {700, 1600}},  // the shorter side within the cap
      {{1280, 720}, ResolutionCap::CapAt720p, {1280, 720}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolutionCapUtils::GetCappedResolution(c.native, c.cap), c.expected)
        << c.native.x << "x" << c.native.y << " cap " << static_cast<int>(c.cap);
  }
  EXPECT_EQ(ResolutionCapUtils::GetNext(ResolutionCap::CapAt720p), ResolutionCap::CapAt1080p);
  EXPECT_EQ(ResolutionCapUtils::GetNext(ResolutionCap::CapAt1080p), ResolutionCap::None);
  EXPECT_EQ(ResolutionCapUtils::GetNext(ResolutionCap::None), ResolutionCap::CapAt720p);
}

TEST(ResolutionCapUtilsTest, TheApplicationIsAskedOnlyForAChange) {
  engine::platform::Application application;
  std::vector<glm::ivec2> asked;
  application.SetHooks({[&](glm::ivec2 size, bool fullScreen) {
                          EXPECT_TRUE(fullScreen);
                          asked.push_back(size);
                          application.SetScreenSize(size);
                        },
                        {}});
  application.SetScreenSize({2560, 1440});
  ResolutionCapUtils::SetupResolution(application, ResolutionCap::CapAt720p);
  ResolutionCapUtils::SetupResolution(application, ResolutionCap::CapAt720p);
  ResolutionCapUtils::SetupResolution(application, ResolutionCap::None);  // back to the native size
  EXPECT_EQ(asked, (std::vector<glm::ivec2>{{1280, 720}, {2560, 1440}}));
}

}  // namespace
}  // namespace game::flow
