/*
 * Combines a widget's colour and opacity with the groups around it, and takes its rectangle from
 * RectTransform.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_group.h"

namespace engine::ui {

float UiRenderer::GetEffectiveAlpha() const {
  float alpha = color.a * _alpha;
  // Starts at the widget's own object; two enabled groups at 0.5 leave a quarter of the opacity.
  for (const scene::Transform* t = &GetObject().transform; t; t = t->GetParent()) {
    for (const WidgetGroup* group : t->GetObject().GetBehaviours<WidgetGroup>()) {
      if (group->IsEnabled()) alpha *= group->alpha;
    }
  }
  return alpha;
}

glm::vec4 UiRenderer::GetEffectiveColor() const {
  return {glm::vec3(color), GetEffectiveAlpha()};
}

Rect UiRenderer::GetRect() const {
  return RectTransform::GetRectOf(GetObject());
}

}  // namespace engine::ui
