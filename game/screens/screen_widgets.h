// Small builders for the screens' panels: a placed rectangle, a picture, a line of text, a button
// with its picture, and the fitting of the screens' canvas to the screen, so each screen's layout
// reads as a list of what stands where. Layouts are in canvas units on a screen whose shorter side is
// 1080 units, whichever way the phone is held: 3 units to a dp on the smallest phone (360 dp).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::screens {

// The shorter side of the screen, in canvas units.
inline constexpr float SHORT_SIDE_UNITS = 1080.0f;
// A touch target of 50 dp on a 360 dp phone (the platforms ask for 48).
inline constexpr float BUTTON_SIZE = 150.0f;
// Between a button and the screen's edge, and between neighbouring buttons.
inline constexpr float EDGE_MARGIN = 30.0f;
inline constexpr float BUTTON_GAP = 24.0f;
// Between an icon and its button's edge: the whole button takes taps, the icon reads at a glance.
inline constexpr float BUTTON_ICON_MARGIN = 18.0f;

// An object under `parent` placed by anchors and offsets.
engine::scene::Object& AddRect(engine::scene::Object& parent, const std::string& name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 offsetMin = glm::vec2(0.0f),
                               glm::vec2 offsetMax = glm::vec2(0.0f));
// Pinned to one point of the parent, `size` big, its pivot `position` away from the anchor.
engine::scene::Object& AddPinned(engine::scene::Object& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
engine::ui::Image& AddPicture(engine::scene::Object& parent, const std::string& name,
                              std::shared_ptr<const engine::render::Texture> texture);
engine::ui::Text& AddLabel(engine::scene::Object& parent, const std::string& name, float fontSize);
// A dialog's two answers side by side below the middle of its panel, `gap` apart, the first on the
// left.
void PlaceAnswerButtons(engine::ui::Button& left, engine::ui::Button& right, glm::vec2 size, float gap);
// A pop-up's size, and a pop-up button: a dark rounded backing with a label of up to two lines,
// hanging from `anchor` (its corner nearest the anchor on it).
inline constexpr glm::vec2 POPUP_SIZE{620.0f, 130.0f};
engine::ui::Button* MakePopupButton(engine::scene::Object& parent, const char* name, glm::vec2 anchor);
// Keeps the canvas's shorter side at SHORT_SIDE_UNITS as the phone turns, and tells the screens the
// canvas's size whenever it changes so they can lay their panels out for it.
class ScreensCanvasFitter : public engine::scene::Behaviour {
 public:
  void Update() override;
  // Fits at once.
  void Fit();
  std::function<void(glm::vec2 canvasSize)> onCanvasResized;

 private:
  glm::vec2 _lastSize{-1.0f};
};

}  // namespace game::screens
