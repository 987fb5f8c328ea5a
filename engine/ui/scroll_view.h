// A window onto content larger than itself (a strip of levels): a finger drags the content along, and
// let go it glides on and slows down (inertia), stopping at the ends. Pulled past an end it follows the
// finger less and less and springs back when released (elastic), or stops dead there (clamped). The
// viewport is this object's rectangle; what lies outside it is neither drawn nor tapped.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class ScrollView : public scene::Behaviour {
 public:
  // Unrestricted has no ends at all: content that loops round takes care of its own ends.
  enum class MovementType { Elastic, Clamped, Unrestricted };

  // The rectangle that moves; its offsets shift as it scrolls.
  WeakRef<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  // Seconds an overscroll takes (about) to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the glide's speed kept after one second.
  float decelerationRate = 0.135f;
  // Hides and refuses taps on what lies outside the viewport.
  bool clipContent = true;
  // How far a finger travels, in dp, before a touch becomes a drag (and presses no button any more).
  float dragThresholdDp = 8.0f;
  // Raised whenever the content moves, with its shift from where it started (canvas units).
  Signal<glm::vec2> onScrolled;

  // Below this speed (canvas units a second) a glide stops.
  static constexpr float STOP_SPEED = 1.0f;

  // The content's shift from its laid-out place, in canvas units.
  glm::vec2 GetScroll() const { return _scroll; }
  // Moves the content there at once (within the ends) and stops any glide.
  void SetScroll(glm::vec2 scroll);
  // 0 shows the start (left, top), 1 the end, per axis; 0 when the content fits.
  glm::vec2 GetNormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  glm::vec2 GetVelocity() const { return _velocity; }
  bool IsDragging() const { return _dragging; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }

  // For the Pointer, in screen pixels.
  void BeginDrag(glm::vec2 screenPixel);
  void Drag(glm::vec2 screenPixel);
  // Let go: the glide takes the finger's last speed. Cancelled: the content just settles.
  void EndDrag();
  void CancelDrag();

  // One frame of the glide and the spring-back on unscaled time.
  void Update() override;
  void Advance(float deltaTime);

 private:
  Canvas* GetCanvas() const;
  // The viewport and the content at zero scroll, in canvas units.
  bool GetRects(Rect& viewport, Rect& content) const;
  // How far the content at `scroll` lies past its ends (0 inside), per axis.
  glm::vec2 GetOverscroll(glm::vec2 scroll) const;
  // The scroll range, per axis: from `min` to `max`.
  void GetRange(glm::vec2& min, glm::vec2& max) const;
  void MoveTo(glm::vec2 scroll);

  glm::vec2 _scroll{0.0f};
  // Applied to the content's offsets: what it was last moved by.
  glm::vec2 _applied{0.0f};
  glm::vec2 _velocity{0.0f};
  bool _dragging = false;
  glm::vec2 _dragStartPointer{0.0f};
  glm::vec2 _dragStartScroll{0.0f};
  // Where the content was at the previous frame, for the finger's speed.
  glm::vec2 _previousScroll{0.0f};
};

}  // namespace engine::ui
