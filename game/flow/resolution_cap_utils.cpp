/*
 * Picks the pixel size the game renders at from a cap and the screen's native size.
 * GetCappedResolution does the arithmetic without touching the application, and SetupResolution
 * feeds it the native size and applies the answer.
 */
#include "game/flow/resolution_cap_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/application.h"

namespace game::flow {

using persistence::ResolutionCap;

ResolutionCap ResolutionCapUtils::GetNext(ResolutionCap cap) {
  switch (cap) {
    case ResolutionCap::CapAt720p:
      return ResolutionCap::CapAt1080p;
    case ResolutionCap::CapAt1080p:
      return ResolutionCap::None;
    case ResolutionCap::None:
      return ResolutionCap::CapAt720p;
  }
  // Reached only by a value outside the enum, which restarts the cycle at its first choice.
  return ResolutionCap::CapAt720p;
}

void ResolutionCapUtils::GetResolutionForCap(ResolutionCap cap, int& width, int& height) {
  switch (cap) {
    case ResolutionCap::CapAt720p:
      width = 1280;
      height = 720;
      return;
    case ResolutionCap::CapAt1080p:
      width = 1920;
      height = 1080;
      return;
    case ResolutionCap::None:
      break;
  }
  width = 0;
  height = 0;
}

glm::ivec2 ResolutionCapUtils::GetCappedResolution(glm::ivec2 native, ResolutionCap cap) {
  int width = 0;
  int height = 0;
  GetResolutionForCap(cap, width, height);
  // None arrives here as 0 x 0, so no cap and an unknown screen size both leave the native size
  // alone.
  if (width <= 0 || height <= 0 || native.x <= 0 || native.y <= 0) return native;
  // The cap is the screen's shorter side, whichever way the screen is held: a phone upright is as sharp
  // as the same phone sideways.
  const int capShorter = std::min(width, height);
  const int shorter = std::min(native.x, native.y);
  if (shorter <= capShorter) return native;
  // A 1080 x 2400 phone capped at 720 gets scale 0.667 and runs at 720 x 1600.
  const double scale = static_cast<double>(capShorter) / shorter;
  if (native.x <= native.y) return {capShorter, static_cast<int>(std::lround(native.y * scale))};
  return {static_cast<int>(std::lround(native.x * scale)), capShorter};
}

void ResolutionCapUtils::SetupResolution(engine::platform::Application& application, ResolutionCap cap) {
  const glm::ivec2 size = GetCappedResolution(application.GetNativeScreenSize(), cap);
  if (size != application.GetScreenSize()) application.SetResolution(size, true);
}

}  // namespace game::flow
