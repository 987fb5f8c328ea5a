#include "game/flow/resolution_cap_utils.h"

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
  if (width <= 0 || height <= 0 || native.x <= 0 || native.y <= 0) return native;
  // A screen smaller than the cap both ways keeps its size.
  if (native.x < width && native.y < height) return native;
  const double aspect = static_cast<double>(native.x) / native.y;
  const double capAspect = static_cast<double>(width) / height;
  if (aspect >= capAspect) return {width, static_cast<int>(std::lround(width / aspect))};
  return {static_cast<int>(std::lround(aspect * height)), height};
}

void ResolutionCapUtils::SetupResolution(engine::platform::Application& application, ResolutionCap cap) {
  const glm::ivec2 size = GetCappedResolution(application.GetNativeScreenSize(), cap);
  if (size != application.GetScreenSize()) application.SetResolution(size, true);
}

}  // namespace game::flow
