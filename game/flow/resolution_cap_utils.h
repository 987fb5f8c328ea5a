// The rendering resolution cap the player may choose: the screen's own size, or the screen's shape with
// its shorter side no longer than 720 or 1080 pixels, so slow phones draw fewer pixels. Applied at launch
// and whenever the option changes; the camera follows the new size.
#pragma once

#include <glm/glm.hpp>

#include "game/persistence/setting_choices.h"

namespace engine::platform {
class Application;
}

namespace game::flow {

class ResolutionCapUtils {
 public:
  // CapAt720p, then CapAt1080p, then None, then CapAt720p again.
  static persistence::ResolutionCap GetNext(persistence::ResolutionCap cap);
  // 1280 x 720, 1920 x 1080, or 0 x 0 for None.
  static void GetResolutionForCap(persistence::ResolutionCap cap, int& width, int& height);
  // The size a screen of `native` pixels runs at under the cap: itself for None or when its shorter
  // side is within the cap's (720 or 1080); otherwise the shorter side at the cap's and the longer one
  // from the screen's shape, rounded to the nearest pixel, in portrait as in landscape.
  static glm::ivec2 GetCappedResolution(glm::ivec2 native, persistence::ResolutionCap cap);
  // Asks the application for the capped size of its native screen, full screen, when that differs
  // from the size it has now.
  static void SetupResolution(engine::platform::Application& application, persistence::ResolutionCap cap);
};

}  // namespace game::flow
