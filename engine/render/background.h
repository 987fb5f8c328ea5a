// The gradient behind the board: four corner colours blended across the whole view, drawn before
// anything else. The colours live in the material (its "_LeftTopColor", "_RightTopColor",
// "_LeftBottomColor" and "_RightBottomColor"), so the colour presets set them like any shader colour.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

namespace engine::render {

class BackgroundGradient : public scene::Behaviour {
 public:
  static constexpr const char* LEFT_TOP_COLOR = "_LeftTopColor";
  static constexpr const char* RIGHT_TOP_COLOR = "_RightTopColor";
  static constexpr const char* LEFT_BOTTOM_COLOR = "_LeftBottomColor";
  static constexpr const char* RIGHT_BOTTOM_COLOR = "_RightBottomColor";

  // Made white in every corner when the behaviour is created; may be shared or replaced.
  std::shared_ptr<Material> material =
      MakeMaterial(glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f));

  static std::shared_ptr<Material> MakeMaterial(const glm::vec4& leftTop, const glm::vec4& rightTop,
                                                const glm::vec4& leftBottom, const glm::vec4& rightBottom) {
    auto made = std::make_shared<Material>("BackgroundGradient");
    made->SetColor(LEFT_TOP_COLOR, leftTop);
    made->SetColor(RIGHT_TOP_COLOR, rightTop);
    made->SetColor(LEFT_BOTTOM_COLOR, leftBottom);
    made->SetColor(RIGHT_BOTTOM_COLOR, rightBottom);
    return made;
  }

  void SetColors(const glm::vec4& leftTop, const glm::vec4& rightTop, const glm::vec4& leftBottom,
                 const glm::vec4& rightBottom) {
    if (!material) material = std::make_shared<Material>("BackgroundGradient");
    material->SetColor(LEFT_TOP_COLOR, leftTop);
    material->SetColor(RIGHT_TOP_COLOR, rightTop);
    material->SetColor(LEFT_BOTTOM_COLOR, leftBottom);
    material->SetColor(RIGHT_BOTTOM_COLOR, rightBottom);
  }
};

}  // namespace engine::render
