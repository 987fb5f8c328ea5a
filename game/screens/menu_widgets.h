// Widgets the menus share: a button that reads as a word in a rounded frame, the close cross in the top
// right corner, and a thin separator line. The options screen and its dialogs are built from them, so
// they look and tint alike.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_entry.h"
#include "engine/ui/vector_image.h"

namespace game::screens {

inline constexpr float MENU_FONT_SIZE = 54.0f;
inline constexpr float MENU_FRAME_STROKE = 5.0f;

struct TextButton {
  engine::scene::Object* object = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::VectorImage* frame = nullptr;
};

// `size` canvas units, placed afterwards by its RectTransform; the caption inside the frame.
TextButton AddTextButton(engine::scene::Object& parent, const std::string& name, glm::vec2 size);

struct CloseButton {
  engine::ui::Button* button = nullptr;
  engine::ui::VectorImage* image = nullptr;
};

// In the panel's top right corner, clear of a notch.
CloseButton AddCloseButton(engine::scene::Object& panel);

// A one-line entry on `entry`, an object its caller places: the whole rectangle takes the tap that gives
// it the keyboard, a rounded frame (its shape set for the entry's size by the caller), the typed text
// `inset` in from the frame, and its caret. Its children are named after `name`.
struct TextEntryField {
  engine::ui::Button* button = nullptr;
  engine::ui::VectorImage* frame = nullptr;
  engine::ui::TextEntry* entry = nullptr;
  engine::ui::Image* caret = nullptr;
};
TextEntryField AddTextEntryField(engine::scene::Object& entry, const std::string& name, float fontSize,
                                 float inset);

// A line as wide as its rectangle, tinted with the text colour.
engine::ui::Image& AddSeparator(engine::scene::Object& parent, const std::string& name);

}  // namespace game::screens
