// The root of an interface tree, laid out in canvas units on a reference resolution and scaled to the
// screen so every phone shows the same layout: the scale follows the screen's width, its height, or
// (matchWidthOrHeight between 0 and 1) a blend of the two. Canvases are drawn over the board in their
// sortOrder, each one's widgets in tree order; a canvas below another canvas is a layer of its own.
// The canvas also knows the screen's safe area (what notches and rounded corners leave) and how many
// canvas units make a dp, so widgets can keep clear of the notch and stay big enough for a finger.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/application.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine::scene {
class Scene;
}

namespace engine::ui {

class Button;
class ScrollView;
class UiRenderer;

// One widget met on a walk of a canvas, with what its tree gives it.
struct WidgetVisit {
  UiRenderer* widget = nullptr;
  // The object visited (the widget's own).
  const scene::Object* object = nullptr;
  // Laid out, in canvas units.
  Rect rect;
  // From the laid-out rectangle to where it is drawn (scales of the widget and its parents, and the
  // shrink of a pressed button).
  RectMapping drawn;
  // The same without any press: where taps are taken, so a button does not slip from under the finger
  // that presses it.
  RectMapping touch;
  // Every widget group on the object and its ancestors multiplied.
  float groupAlpha = 1.0f;
  // Colour multiplier of pressed buttons on the way.
  glm::vec4 tint{1.0f};
  // No group on the way lets taps through...
  bool blocksInput = true;
  // ...and none refuses input to its buttons.
  bool interactable = true;
  // The nearest button at or above the object, and its finger target (drawn, canvas units).
  Button* button = nullptr;
  Rect buttonTouchRect;
  // The nearest scroll view above or at the object.
  ScrollView* scrollView = nullptr;
  // Only what lies inside is drawn or tapped (a scroll view's viewport), in drawn canvas units.
  bool clipped = false;
  Rect clip;
};

// What a tap lands on.
struct UiHit {
  // The topmost tap-taking widget (or the button whose finger target took it), nullptr for none.
  const scene::Object* object = nullptr;
  UiRenderer* widget = nullptr;
  Button* button = nullptr;
  ScrollView* scrollView = nullptr;
  bool IsHit() const { return object != nullptr; }
};

class Canvas : public scene::Behaviour {
 public:
  // The screen the layout is made for, in canvas units.
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 keeps the reference width across the screen, 1 its height; between, a blend.
  float matchWidthOrHeight = 0.0f;
  // Higher is drawn later, over lower ones, and takes taps first.
  int sortOrder = 0;

  // Canvases keep a list of themselves: a picture looks for them without a walk over every object.
  void Awake() override;
  ~Canvas() override;

  // The screen in pixels: the size set here, else the application's, else the reference resolution.
  glm::ivec2 GetScreenSize() const;
  // Pins the screen size ({0, 0} follows the application again).
  void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
  // The screen's covered margins in pixels: the pinned ones, else the application's, else none.
  platform::ScreenInsets GetSafeAreaInsets() const;
  void PinSafeAreaInsets(platform::ScreenInsets insets) {
    _safeAreaInsets = insets;
    _safeAreaPinned = true;
  }
  // Screen pixels per dp: the pinned value, else the application's, else 1.
  float GetPixelsPerDp() const;
  void PinPixelsPerDp(float pixelsPerDp) { _pixelsPerDp = pixelsPerDp; }
  // Canvas units per dp.
  float GetUnitsPerDp() const { return GetPixelsPerDp() / GetScaleFactor(); }
  // Screen pixels per canvas unit.
  float GetScaleFactor() const;
  // The screen in canvas units, and as the canvas's rectangle (from the origin).
  glm::vec2 GetSize() const;
  Rect GetRect() const;
  // The part of the screen clear of notches and rounded corners, in canvas units.
  Rect GetSafeRect() const;

  glm::vec2 CanvasToScreen(glm::vec2 point) const { return point * GetScaleFactor(); }
  Rect CanvasToScreen(const Rect& rect) const;
  glm::vec2 ScreenToCanvas(glm::vec2 pixel) const { return pixel / GetScaleFactor(); }

  // The topmost widget taking taps (raycastTarget) under a screen pixel: on an active object, enabled,
  // not below a group that lets taps through; nullptr when there is none.
  UiRenderer* FindTopmostAt(glm::vec2 screenPixel) const;
  // What a tap at a screen pixel lands on: the topmost tap-taking widget, unless the finger target of
  // a button drawn over it (its rectangle grown to the button's minimum touch size) takes the tap; of
  // several such targets, the one whose centre is nearest.
  UiHit HitTest(glm::vec2 screenPixel) const;

  // Every enabled widget on an active object of the tree, in drawing order: parents before children,
  // children in order. Inactive objects and other canvases below this one are left out with theirs.
  void ForEachWidget(const std::function<void(const WidgetVisit&)>& visit) const;
  // Every active object of the tree in the same order, with or without widgets (visit.widget unset).
  void ForEachObject(const std::function<void(const WidgetVisit&)>& visit) const;

  // The enabled canvases of active objects in the scene's loaded units, in drawing order (sortOrder,
  // then the order they were made in).
  static std::vector<Canvas*> FindAll(scene::Scene& scene);

 private:
  glm::ivec2 _screenSize{0};
  platform::ScreenInsets _safeAreaInsets;
  bool _safeAreaPinned = false;
  float _pixelsPerDp = 0.0f;
};

}  // namespace engine::ui
