// Short ways to put the common widgets into a tree, so a screen reads as a list of its parts: an object
// with a rectangle under a parent, and a button showing an icon (its object named after the button, the
// icon's image inside it named "<name>Image"). Every widget made here keeps clear of the screen's notch
// when asked (insideSafeArea) and is a proper finger target whatever its drawn size.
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
class ScrollView;
class VectorImage;
class VectorShape;

struct IconButton {
  scene::Object* object = nullptr;
  Button* button = nullptr;
  RectTransform* rect = nullptr;
  // Tint it with the colour preset's button colour.
  VectorImage* image = nullptr;
};

struct ScrollStrip {
  // The viewport: its whole rectangle takes drags, also between the content's widgets.
  scene::Object* object = nullptr;
  ScrollView* scrollView = nullptr;
  // What scrolls: put the strip's widgets under it and size it to hold them.
  scene::Object* content = nullptr;
  RectTransform* contentRect = nullptr;
};

// A new object in the parent's unit, under it, with a RectTransform that fills it.
scene::Object& CreateWidgetObject(scene::Object& parent, std::string name);

// A button `size` canvas units big, its centre `position` away from the `anchor` point of the parent
// (measured inside the safe area when `insideSafeArea`), showing `icon` across the button less
// `iconMargin` units on each side. The whole square takes taps, not only the icon's lines.
IconButton CreateIconButton(scene::Object& parent, std::string name, std::shared_ptr<const VectorShape> icon,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float iconMargin = 0.0f,
                            bool insideSafeArea = true);

// A scroll view filling `parent` (place it with its rect afterwards), scrolling `horizontal`ly or
// vertically, its content as long as the view across the other way and `length` units along it,
// starting at the left (or top) end.
ScrollStrip CreateScrollStrip(scene::Object& parent, std::string name, bool horizontal, float length);

}  // namespace engine::ui
