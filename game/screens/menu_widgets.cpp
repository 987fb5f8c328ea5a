/*
 * Assembles the menus' shared widgets from scene objects: each builder hangs renderers, a button
 * and child rectangles on an object and hands back pointers to the parts a screen later captions,
 * wires and tints. A fully transparent renderer on the button's own object takes the tap, while
 * frames, caret and separator have raycastTarget off so they never stand in its way.
 */
#include "game/screens/menu_widgets.h"

#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "game/screens/option_icons.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

namespace {

// Letters keep clear of the frame.
constexpr float CAPTION_INSET = 20.0f;

}  // namespace

TextButton AddTextButton(engine::scene::Object& parent, const std::string& name, glm::vec2 size) {
  TextButton made;
  engine::scene::Object& object = AddPinned(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  made.object = &object;
  // The whole rectangle takes taps, not only the letters.
  object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
  made.button = &object.AddBehaviour<engine::ui::Button>();
  engine::scene::Object& frame = AddRect(object, name + "Frame", {0.0f, 0.0f}, {1.0f, 1.0f});
  made.frame = &frame.AddBehaviour<engine::ui::VectorImage>();
  // The shape is made once for `size`; giving the object another size later does not make a new
  // one.
  made.frame->shape = MakeButtonFrame(size, MENU_FRAME_STROKE);
  made.frame->raycastTarget = false;
  made.text = &AddLabel(object, name + "Text", MENU_FONT_SIZE);
  auto* rect = made.text->GetObject().GetBehaviour<engine::ui::RectTransform>();
  rect->offsetMin = glm::vec2(CAPTION_INSET, 0.0f);
  rect->offsetMax = glm::vec2(-CAPTION_INSET, 0.0f);
  return made;
}

TextEntryField AddTextEntryField(engine::scene::Object& entry, const std::string& name, float fontSize,
                                 float inset) {
  TextEntryField made;
  entry.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
  made.button = &entry.AddBehaviour<engine::ui::Button>();
  made.button->pressedScale = 1.0f;
  made.frame =
      &AddRect(entry, name + "Frame", {0.0f, 0.0f}, {1.0f, 1.0f}).AddBehaviour<engine::ui::VectorImage>();
  // Its shape stays unset here, because this function is never told the entry's size.
  made.frame->raycastTarget = false;
  engine::ui::Text& typed = AddLabel(entry, name + "Label", fontSize);
  typed.horizontalAlignment = engine::ui::HorizontalAlignment::Left;
  typed.wordWrap = false;
  auto* typedRect = typed.GetObject().GetBehaviour<engine::ui::RectTransform>();
  typedRect->offsetMin = {inset, 0.0f};
  typedRect->offsetMax = {-inset, 0.0f};
  // The caret hangs on the text's own object, at its left edge and half its height, so it shares
  // the text's inset.
  made.caret = &AddRect(typed.GetObject(), name + "Caret", {0.0f, 0.5f}, {0.0f, 0.5f})
                    .AddBehaviour<engine::ui::Image>();
  made.caret->raycastTarget = false;
  made.entry = &entry.AddBehaviour<engine::ui::TextEntry>();
  made.entry->text = &typed;
  made.entry->caret = made.caret;
  return made;
}

CloseButton AddCloseButton(engine::scene::Object& panel) {
  // The centre lies half a button plus EDGE_MARGIN in from the corner, which leaves EDGE_MARGIN
  // clear above and to the right.
  const engine::ui::IconButton close = engine::ui::CreateIconButton(
      panel, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close), {1.0f, 1.0f},
      glm::vec2(-EDGE_MARGIN - BUTTON_SIZE * 0.5f), glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
  return {close.button, close.image};
}

// The line fills its parent at first. The caller must flatten the rectangle, by putting both
// anchors on one edge and the offsets half a thickness to either side.
engine::ui::Image& AddSeparator(engine::scene::Object& parent, const std::string& name) {
  engine::ui::Image& line =
      AddRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}).AddBehaviour<engine::ui::Image>();
  line.raycastTarget = false;
  return line;
}

}  // namespace game::screens
