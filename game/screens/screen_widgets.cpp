/*
 * Builds the objects that the screens' panels are made of and fits their canvas to the screen.
 * AddRect makes a child object with a rectangle, and the pinned, picture, label and pop-up
 * builders start from it and add their own behaviours or settings. ScreensCanvasFitter works apart
 * from them: each update it sets the canvas's scaling from the screen's shape and reports a
 * changed size through onCanvasResized.
 */
#include "game/screens/screen_widgets.h"

#include "engine/scene/scene.h"
#include "engine/scene/unit.h"
#include "game/screens/screen_pictures.h"

namespace game::screens {

// The other builders fetch the RectTransform back from the object by its type, so it has to be
// added here, before the object is returned.
engine::scene::Object& AddRect(engine::scene::Object& parent, const std::string& name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  engine::scene::Object& object = parent.GetUnit().CreateObject(name);
  object.transform.SetParent(&parent.transform, false);
  auto& rect = object.AddBehaviour<engine::ui::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.offsetMin = offsetMin;
  rect.offsetMax = offsetMax;
  return object;
}

// Both anchors are the same point, so the parent's size does not stretch the object; its size
// comes from `size` alone.
engine::scene::Object& AddPinned(engine::scene::Object& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  engine::scene::Object& object = AddRect(parent, name, anchor, anchor);
  auto* rect = object.GetBehaviour<engine::ui::RectTransform>();
  // SetAnchoredRect is not passed a pivot, so the pivot is put in place before the call.
  rect->pivot = pivot;
  rect->SetAnchoredRect(anchor, position, size);
  return object;
}

// Fills the parent while keeping the texture's proportions, and takes no touches itself, so an
// icon does not get in the way of its button.
engine::ui::Image& AddPicture(engine::scene::Object& parent, const std::string& name,
                              std::shared_ptr<const engine::render::Texture> texture) {
  engine::ui::Image& image =
      AddRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}).AddBehaviour<engine::ui::Image>();
  image.texture = std::move(texture);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Fills the parent and takes no touches. The text is left for the caller to set.
engine::ui::Text& AddLabel(engine::scene::Object& parent, const std::string& name, float fontSize) {
  engine::ui::Text& text = AddRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}).AddBehaviour<engine::ui::Text>();
  text.fontSize = fontSize;
  text.raycastTarget = false;
  return text;
}

// With centred pivots, a size of 400 by 150 and a gap of 40 give x = 220 and y = -115: the buttons
// end 20 either side of the middle, with their tops 40 below it.
void PlaceAnswerButtons(engine::ui::Button& left, engine::ui::Button& right, glm::vec2 size, float gap) {
  const float x = (size.x + gap) * 0.5f;
  const float y = -size.y * 0.5f - 40.0f;
  left.GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect({0.5f, 0.5f}, {-x, y}, size);
  right.GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect({0.5f, 0.5f}, {x, y}, size);
}

namespace {

constexpr float POPUP_FONT_SIZE = 46.0f;
// Room for two lines of the label.
constexpr glm::vec2 POPUP_LABEL_INSET{24.0f, 8.0f};
// The pop-ups' backing: dark enough for their white label on any sky.
constexpr glm::vec4 POPUP_BACKING_COLOR{0.05f, 0.06f, 0.12f, 0.72f};

}  // namespace

// The pivot takes its x from the anchor and its y from the top edge, so an anchor at the right
// makes the pop-up grow leftwards and one in the middle centres it.
engine::ui::Button* MakePopupButton(engine::scene::Object& parent, const char* name, glm::vec2 anchor) {
  engine::scene::Object& object = AddPinned(parent, name, anchor, {anchor.x, 1.0f}, {0.0f, 0.0f}, POPUP_SIZE);
  engine::ui::Image& backing = object.AddBehaviour<engine::ui::Image>();
  backing.texture = GetRoundedPanelTexture();
  backing.color = POPUP_BACKING_COLOR;
  engine::ui::Text& label = AddLabel(object, std::string(name) + "Label", POPUP_FONT_SIZE);
  auto* labelRect = label.GetObject().GetBehaviour<engine::ui::RectTransform>();
  labelRect->offsetMin = POPUP_LABEL_INSET;
  // The upper corner moves inwards by a negative offset, which leaves the label 572 by 114 of the
  // 620 by 130 backing.
  labelRect->offsetMax = -POPUP_LABEL_INSET;
  return &object.AddBehaviour<engine::ui::Button>();
}

void ScreensCanvasFitter::Update() {
  Fit();
}

void ScreensCanvasFitter::Fit() {
  engine::ui::Canvas* canvas = GetObject().GetBehaviour<engine::ui::Canvas>();
  if (!canvas) return;
  const glm::vec2 screen(canvas->GetScreenSize());
  // A square screen counts as lying on its side; both branches then give it the same short side.
  const bool upright = screen.y > screen.x;
  canvas->referenceResolution = upright ? glm::vec2(SHORT_SIDE_UNITS, SHORT_SIDE_UNITS * 16.0f / 9.0f)
                                        : glm::vec2(SHORT_SIDE_UNITS * 16.0f / 9.0f, SHORT_SIDE_UNITS);
  // 0 matches the width and 1 the height, whichever is shorter: a 720 by 1600 screen becomes a
  // canvas of 1080 by 2400 units.
  canvas->matchWidthOrHeight = upright ? 0.0f : 1.0f;
  const glm::vec2 size = canvas->GetSize();
  if (size == _lastSize) return;
  // Stored before the callback runs, so a callback that calls Fit again at the same size returns
  // early instead of looping. The start value of -1 lets the first fit through.
  _lastSize = size;
  if (onCanvasResized) onCanvasResized(size);
}

}  // namespace game::screens
