// What the interface of one picture consists of, worked out the same way for every backend: the
// canvases in sortOrder, each one's widgets in tree order, as quads in the picture's pixels (origin
// bottom-left). Quads that follow one another with the same texture fold into one batch, which a
// backend draws in one call, alpha blended over the board without depth.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine::scene {
class Scene;
}

namespace engine::ui {

struct UiQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  glm::vec4 color{1.0f};
};

struct UiBatch {
  // Null draws plain white (times the quads' colours).
  std::shared_ptr<const render::Texture> texture;
  std::vector<UiQuad> quads;
};

// Where one widget is drawn in the picture, handed to its AddQuads.
struct WidgetPlacement {
  // Laid out, in pixels of the picture, before any scale.
  Rect rect;
  // From laid-out pixels to where they land (the scales of the widget and its parents).
  RectMapping toPicture;
  // The widget's colour with its own opacity and every group's applied.
  glm::vec4 color{1.0f};
  // Pixels of the picture per canvas unit.
  float pixelsPerUnit = 1.0f;
};

class UiDrawList {
 public:
  glm::ivec2 pixelSize{0};
  std::vector<UiBatch> batches;

  // Adds a quad after the others; it joins the last batch when that has the same texture.
  void AddQuad(const std::shared_ptr<const render::Texture>& texture, const UiQuad& quad);

  // One draw call per batch.
  int GetDrawCallCount() const { return static_cast<int>(batches.size()); }
  int GetQuadCount() const;
  bool IsEmpty() const { return batches.empty(); }
};

// The interface of the loaded units for a picture of `pixelSize`. A canvas whose screen differs from
// the picture (a screenshot of another size) is stretched onto it.
UiDrawList BuildUiDrawList(scene::Scene& scene, glm::ivec2 pixelSize);

}  // namespace engine::ui
