// Zimbor's speech bubble as the interface draws it: a rounded body with a tail in its lower-left
// corner, the remark inside it and a button over the whole bubble, pinned to the canvas's lower-left
// corner so the commentary can place it by screen pixels. The bubble grows to fit its remark up to a
// set width and wraps beyond it; mirrored, the tail turns to any corner while the text still reads.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine::scene {
class Object;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
class VectorImage;
class VectorShape;
}  // namespace engine::ui

namespace game::texts {

struct ZimborTextBubble {
  static constexpr float FONT_SIZE = 46.0f;
  // The widest a remark runs before it wraps, in canvas units.
  static constexpr float MAX_TEXT_WIDTH = 600.0f;
  static constexpr float PADDING = 30.0f;
  // How far the tail's tip sits to the side of Zimbor's centre.
  static constexpr float TAIL_OFFSET = 18.0f;
  // The tail's height below the body.
  static constexpr float TAIL_HEIGHT = 34.0f;
  // Dark enough that the white remark reads over it in every mood.
  static constexpr glm::vec4 BODY_COLOR{0.09f, 0.11f, 0.16f, 0.94f};

  // The root: its pivot, size, position and scale are the commentary's to set.
  engine::ui::RectTransform* zimborTextWidget = nullptr;
  // Fills the root and carries the mirroring; the label sits inside it and mirrors back.
  engine::ui::RectTransform* backgroundWidget = nullptr;
  engine::ui::VectorImage* backgroundImage = nullptr;
  engine::ui::Text* labelWidget = nullptr;
  engine::ui::Button* buttonWidget = nullptr;

  // The bubble's widgets under the canvas object, hidden.
  static ZimborTextBubble Build(engine::scene::Object& canvas);
  // Puts the remark in and sizes the background round it (the root takes the size afterwards); answers
  // the bubble's size in canvas units. No wider than half the canvas less the tail's offset, so that
  // wherever Zimbor stands the bubble fits on one side of it.
  glm::vec2 FitText(const std::string& text, float canvasWidth);
  // The body and its tail for a bubble of that size.
  static std::shared_ptr<const engine::ui::VectorShape> MakeShape(glm::vec2 size);
};

}  // namespace game::texts
