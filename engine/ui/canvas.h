// The root of an interface tree, laid out in canvas units on a reference resolution and scaled to the
// screen so every phone shows the same layout: the scale follows the screen's width, its height, or
// (matchWidthOrHeight between 0 and 1) a blend of the two. Canvases are drawn over the board in their
// sortOrder, each one's widgets in tree order; a canvas below another canvas is a layer of its own.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine::scene {
class Scene;
}

namespace engine::ui {

class UiRenderer;

// One widget met on a walk of a canvas, with what its tree gives it.
struct WidgetVisit {
  UiRenderer* widget = nullptr;
  // Laid out, in canvas units.
  Rect rect;
  // From the laid-out rectangle to where it is drawn (scales of the widget and its parents).
  RectMapping drawn;
  // Every widget group on the object and its ancestors multiplied.
  float groupAlpha = 1.0f;
  // No group on the way lets taps through...
  bool blocksInput = true;
  // ...and none refuses input to its buttons.
  bool interactable = true;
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
  // Screen pixels per canvas unit.
  float GetScaleFactor() const;
  // The screen in canvas units, and as the canvas's rectangle (from the origin).
  glm::vec2 GetSize() const;
  Rect GetRect() const;

  glm::vec2 CanvasToScreen(glm::vec2 point) const { return point * GetScaleFactor(); }
  Rect CanvasToScreen(const Rect& rect) const;
  glm::vec2 ScreenToCanvas(glm::vec2 pixel) const { return pixel / GetScaleFactor(); }

  // The topmost widget taking taps (raycastTarget) under a screen pixel: on an active object, enabled,
  // not below a group that lets taps through; nullptr when there is none.
  UiRenderer* FindTopmostAt(glm::vec2 screenPixel) const;

  // Every enabled widget on an active object of the tree, in drawing order: parents before children,
  // children in order. Inactive objects and other canvases below this one are left out with theirs.
  void ForEachWidget(const std::function<void(const WidgetVisit&)>& visit) const;

  // The enabled canvases of active objects in the scene's loaded units, in drawing order (sortOrder,
  // then the order they were made in).
  static std::vector<Canvas*> FindAll(scene::Scene& scene);

 private:
  glm::ivec2 _screenSize{0};
};

}  // namespace engine::ui
