#include "engine/ui/ui_draw_list.h"

#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

void UiDrawList::AddQuad(const std::shared_ptr<const render::Texture>& texture, const UiQuad& quad) {
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}});
  batches.back().quads.push_back(quad);
}

int UiDrawList::GetQuadCount() const {
  int count = 0;
  for (const UiBatch& batch : batches) count += static_cast<int>(batch.quads.size());
  return count;
}

UiDrawList BuildUiDrawList(scene::Scene& scene, glm::ivec2 pixelSize) {
  UiDrawList list;
  list.pixelSize = pixelSize;
  if (pixelSize.x <= 0 || pixelSize.y <= 0) return list;
  std::vector<std::pair<UiRenderer*, WidgetPlacement>> shown;
  for (const Canvas* canvas : Canvas::FindAll(scene)) {
    const glm::vec2 perUnit =
        canvas->GetScaleFactor() * glm::vec2(pixelSize) / glm::vec2(canvas->GetScreenSize());
    canvas->ForEachWidget([&](const WidgetVisit& visit) {
      UiRenderer& widget = *visit.widget;
      WidgetPlacement placement;
      placement.color =
          glm::vec4(glm::vec3(widget.color), widget.color.a * widget.GetAlpha() * visit.groupAlpha);
      // Nothing to see: not worth a quad.
      if (placement.color.a <= 0.0f) return;
      placement.rect = {visit.rect.x * perUnit.x, visit.rect.y * perUnit.y, visit.rect.width * perUnit.x,
                        visit.rect.height * perUnit.y};
      placement.toPicture = {visit.drawn.scale, visit.drawn.offset * perUnit};
      placement.pixelsPerUnit = perUnit.y;
      shown.emplace_back(&widget, placement);
    });
  }
  // Everything is made before any quad points into it: a glyph atlas may still grow while preparing.
  for (auto& [widget, placement] : shown) widget->PrepareQuads(placement);
  for (auto& [widget, placement] : shown) widget->AddQuads(list, placement);
  return list;
}

}  // namespace engine::ui
