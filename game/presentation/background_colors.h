// The four corner colours of the gradient behind the board, as the colour presets hold and blend them.
#pragma once

#include <glm/glm.hpp>

namespace game::presentation {

struct BackgroundColors {
  glm::vec4 leftTop{1.0f};
  glm::vec4 rightTop{1.0f};
  glm::vec4 leftBottom{1.0f};
  glm::vec4 rightBottom{1.0f};

  // All four corners white.
  static const BackgroundColors WHITE;

  // Each corner the linear mix of the two at `progress`, clamped to 0..1.
  void Lerp(const BackgroundColors& source, const BackgroundColors& destination, float progress);

  bool operator==(const BackgroundColors&) const = default;
};

inline const BackgroundColors BackgroundColors::WHITE{};

}  // namespace game::presentation
