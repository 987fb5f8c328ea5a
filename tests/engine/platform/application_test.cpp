// The application's pause and resume notifications and its screen size as the platform feeds them.
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

TEST(ApplicationTest, PauseAndResumeAreRaisedOncePerChange) {
  engine::platform::Application app;
  int pauses = 0;
  int resumes = 0;
  app.onPause.Add([&] { ++pauses; });
  app.onResume.Add([&] { ++resumes; });
  app.NotifyResumed();  // already in front: nothing
  app.NotifyPaused();   // focus lost
  app.NotifyPaused();   // then sent to the background
  EXPECT_TRUE(app.IsPaused());
  app.NotifyResumed();
  app.NotifyResumed();
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(app.IsPaused());
}

TEST(ApplicationTest, ScreenSizeReachesInputAndTheFirstOneIsNative) {
  engine::input::Input input;
  engine::platform::Application app;
  glm::ivec2 told{0};
  app.onScreenSizeChanged.Add([&](glm::ivec2 size) { told = size; });
  app.SetScreenSize({800, 600});
  app.SetScreenSize({400, 300});
  EXPECT_EQ(app.GetNativeScreenSize(), glm::ivec2(800, 600));
  EXPECT_EQ(told, glm::ivec2(400, 300));
  EXPECT_EQ(input.GetScreenSize(), glm::ivec2(400, 300));

  // Without a platform hook a resolution change is ignored.
  app.SetResolution({100, 100}, true);
  glm::ivec2 asked{0};
  app.SetHooks({[&](glm::ivec2 size, bool) { asked = size; }, nullptr});
  app.SetResolution({100, 100}, true);
  EXPECT_EQ(asked, glm::ivec2(100, 100));
  app.MoveToBackground();  // no hook: nothing happens
}

}  // namespace
