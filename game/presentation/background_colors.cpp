/*
 * Blends two sets of corner colours, alpha included, into the object it is called on.
 */
#include "game/presentation/background_colors.h"

#include <algorithm>

namespace game::presentation {

void BackgroundColors::Lerp(const BackgroundColors& source, const BackgroundColors& destination,
                            float progress) {
  // Without the clamp, progress 1.2 between 0 and 1 would overshoot to 1.2.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // No corner reads another, so source or destination may be this object itself.
  leftTop = glm::mix(source.leftTop, destination.leftTop, p);
  rightTop = glm::mix(source.rightTop, destination.rightTop, p);
  leftBottom = glm::mix(source.leftBottom, destination.leftBottom, p);
  rightBottom = glm::mix(source.rightBottom, destination.rightBottom, p);
}

}  // namespace game::presentation
