// A picture or a plain coloured rectangle in the interface: the texture (white when none) times the
// colour, filling the widget's rectangle, or fitted inside it keeping the picture's shape. Filled
// horizontally it shows only its left part, fillAmount of it, as a loading bar does.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

class Image : public UiRenderer {
 public:
  enum class FillMethod { None, Horizontal };

  std::shared_ptr<const render::Texture> texture;
  FillMethod fillMethod = FillMethod::None;
  // 0 to 1; with a horizontal fill, the share shown from the left.
  float fillAmount = 1.0f;
  // Fits the picture inside the rectangle, centred, with its own width-to-height ratio.
  bool preserveAspect = false;

  void AddQuads(UiDrawList& list, const WidgetPlacement& placement) override;
};

}  // namespace engine::ui
