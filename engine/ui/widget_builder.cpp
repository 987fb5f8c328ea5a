/*
 * Assembles small object trees for common widgets and returns pointers to the parts a screen goes
 * on to adjust. CreateWidgetObject makes an object with its RectTransform; the other two builders
 * call it once for the outer widget and once for the child inside it, then add behaviours. The
 * returned structs hold plain pointers, so they own nothing and are good only while the scene
 * objects live.
 */
#include "engine/ui/widget_builder.h"

#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/vector_image.h"

namespace engine::ui {

scene::Object& CreateWidgetObject(scene::Object& parent, std::string name) {
  scene::Object& object = parent.GetUnit().CreateObject(std::move(name));
  object.transform.SetParent(&parent.transform, false);
  object.AddBehaviour<RectTransform>();
  return object;
}

IconButton CreateIconButton(scene::Object& parent, std::string name, std::shared_ptr<const VectorShape> icon,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float iconMargin,
                            bool insideSafeArea) {
  IconButton made;
  // Built before name is moved into the outer object, after which its content can no longer be
  // relied on.
  const std::string imageName = name + "Image";
  scene::Object& object = CreateWidgetObject(parent, std::move(name));
  made.object = &object;
  made.rect = object.GetBehaviour<RectTransform>();
  made.rect->SetAnchoredRect(anchor, position, size);
  made.rect->insideSafeArea = insideSafeArea;
  // An invisible tap area over the whole button: the icon's transparent parts take taps too.
  object.AddBehaviour<UiRenderer>();
  made.button = &object.AddBehaviour<Button>();
  scene::Object& imageObject = CreateWidgetObject(object, imageName);
  imageObject.GetBehaviour<RectTransform>()->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f}, iconMargin);
  made.image = &imageObject.AddBehaviour<VectorImage>();
  made.image->shape = std::move(icon);
  // The image lies over the button's tap area, so it leaves taps to the button's own renderer.
  made.image->raycastTarget = false;
  return made;
}

ScrollStrip CreateScrollStrip(scene::Object& parent, std::string name, bool horizontal, float length) {
  ScrollStrip made;
  const std::string contentName = name + "Content";
  scene::Object& object = CreateWidgetObject(parent, std::move(name));
  made.object = &object;
  // Drags that start between the content's widgets belong to the strip too.
  object.AddBehaviour<UiRenderer>();
  made.scrollView = &object.AddBehaviour<ScrollView>();
  made.scrollView->horizontal = horizontal;
  made.scrollView->vertical = !horizontal;
  scene::Object& content = CreateWidgetObject(object, contentName);
  made.content = &content;
  made.contentRect = content.GetBehaviour<RectTransform>();
  // Both cases pin the content to its starting edge and stretch it across the other axis. With y
  // up, a vertical strip of length 600 spans -600 to 0 from the top edge, while a horizontal one
  // spans 0 to 600 from the left edge.
  if (horizontal) {
    made.contentRect->anchorMin = {0.0f, 0.0f};
    made.contentRect->anchorMax = {0.0f, 1.0f};
    made.contentRect->offsetMin = glm::vec2(0.0f);
    made.contentRect->offsetMax = {length, 0.0f};
  } else {
    made.contentRect->anchorMin = {0.0f, 1.0f};
    made.contentRect->anchorMax = {1.0f, 1.0f};
    made.contentRect->offsetMin = {0.0f, -length};
    made.contentRect->offsetMax = glm::vec2(0.0f);
  }
  made.scrollView->content = made.contentRect;
  return made;
}

}  // namespace engine::ui
