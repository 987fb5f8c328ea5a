/*
 * Gathers the visible widgets of a scene's canvases and turns them into batches of quads in
 * picture pixels. BuildUiDrawList first works out a placement and clip for each widget, then lets
 * all of them prepare, and only then collects quads. Clipped widgets have their new quads trimmed
 * right after adding them, while it is still known where they begin.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

void UiDrawList::AddQuad(const std::shared_ptr<const render::Texture>& texture, const UiQuad& quad) {
  // Only the last batch is compared, which keeps the drawing order: textures A, B, A make three
  // batches.
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, {}});
  batches.back().quads.push_back(quad);
}

int UiDrawList::GetQuadCount() const {
  int count = 0;
  for (const UiBatch& batch : batches) count += static_cast<int>(batch.quads.size());
  return count;
}

namespace {

// Cuts a quad to a rectangle of the picture, its texture coordinates cut alike; false when nothing
// of it is left.
bool ClipQuad(UiQuad& quad, const Rect& clip) {
  const glm::vec2 min = glm::max(quad.min, clip.GetMin());
  const glm::vec2 max = glm::min(quad.max, clip.GetMax());
  // Also turns away quads of zero size, so the divisions below have a divisor above zero.
  if (min.x >= max.x || min.y >= max.y) return false;
  const glm::vec2 size = quad.max - quad.min;
  const glm::vec2 uvSize = quad.uvMax - quad.uvMin;
  const glm::vec2 from = (min - quad.min) / size;
  const glm::vec2 to = (max - quad.min) / size;
  // uvMax comes first because it needs the old uvMin. A quad from 100 to 200 with u from 0.2 to
  // 0.6, clipped at 150, keeps 0.4 to 0.6.
  quad.uvMax = quad.uvMin + uvSize * to;
  quad.uvMin = quad.uvMin + uvSize * from;
  quad.min = min;
  quad.max = max;
  return true;
}

struct Shown {
  UiRenderer* widget = nullptr;
  WidgetPlacement placement;
  bool clipped = false;
  Rect clip;  // in pixels of the picture
};

}  // namespace

UiDrawList BuildUiDrawList(scene::Scene& scene, glm::ivec2 pixelSize) {
  UiDrawList list;
  list.pixelSize = pixelSize;
  if (pixelSize.x <= 0 || pixelSize.y <= 0) return list;
  std::vector<Shown> shown;
  for (const Canvas* canvas : Canvas::FindAll(scene)) {
    // Canvas units to screen pixels to picture pixels: a scale factor of 2 on a screen 2000 wide,
    // drawn into a picture 1000 wide, gives 1 pixel per unit.
    const glm::vec2 perUnit =
        canvas->GetScaleFactor() * glm::vec2(pixelSize) / glm::vec2(canvas->GetScreenSize());
    canvas->ForEachWidget([&](const WidgetVisit& visit) {
      UiRenderer& widget = *visit.widget;
      WidgetPlacement placement;
      placement.color =
          glm::vec4(glm::vec3(widget.color), widget.color.a * widget.GetAlpha() * visit.groupAlpha) *
          visit.tint;
      // Nothing to see: not worth a quad.
      if (placement.color.a <= 0.0f) return;
      placement.rect = {visit.rect.x * perUnit.x, visit.rect.y * perUnit.y, visit.rect.width * perUnit.x,
                        visit.rect.height * perUnit.y};
      // The scale is a plain ratio, and only the offset has to be converted to pixels.
      placement.toPicture = {visit.drawn.scale, visit.drawn.offset * perUnit};
      placement.pixelsPerUnit = perUnit.y;
      Shown entry{&widget, placement, visit.clipped, {}};
      if (visit.clipped) {
        entry.clip = Rect::FromMinMax(visit.clip.GetMin() * perUnit, visit.clip.GetMax() * perUnit);
        if (entry.clip.width <= 0.0f || entry.clip.height <= 0.0f) return;
      }
      shown.push_back(entry);
    });
  }
  // Everything is made before any quad points into it: a glyph atlas may still grow while preparing.
  for (Shown& entry : shown) entry.widget->PrepareQuads(entry.placement);
  for (Shown& entry : shown) {
    // The widget's first quads may join the batch that is already last. If that holds 8 quads,
    // trimming starts at index 8 there and at 0 in later batches, so earlier widgets' quads stay
    // whole.
    const std::size_t firstBatch = list.batches.empty() ? 0 : list.batches.size() - 1;
    const std::size_t firstQuad = list.batches.empty() ? 0 : list.batches.back().quads.size();
    entry.widget->AddQuads(list, entry.placement);
    if (!entry.clipped) continue;
    for (std::size_t b = firstBatch; b < list.batches.size(); ++b) {
      std::vector<UiQuad>& quads = list.batches[b].quads;
      const auto from = quads.begin() + static_cast<std::ptrdiff_t>(b == firstBatch ? firstQuad : 0);
      quads.erase(
          std::remove_if(from, quads.end(), [&](UiQuad& quad) { return !ClipQuad(quad, entry.clip); }),
          quads.end());
    }
    // A batch whose quads were all cut away would still count as a draw call.
    std::erase_if(list.batches, [](const UiBatch& batch) { return batch.quads.empty(); });
  }
  return list;
}

}  // namespace engine::ui
