/*
 * Scrolls by adding a shift to the content's offsets, taken from a finger or from the view's own
 * speed. BeginDrag notes the finger and the shift, Drag measures from those notes, and Advance
 * meanwhile samples the speed that the glide takes over after EndDrag. Both ways end in MoveTo,
 * the one place that changes the shift and tells listeners. The ends are worked out anew from the
 * current layout each time.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// How far content pulled `overscroll` past its end follows the finger: less and less, never more than
// the viewport's size.
float RubberBand(float overscroll, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // In a view 100 wide, a pull of 100 past the end moves the content about 35, and a pull of 200
  // about 52.
  const float followed = (1.0f - 1.0f / (std::abs(overscroll) * 0.55f / viewSize + 1.0f)) * viewSize;
  return std::copysign(followed, overscroll);
}

// A critically damped spring from `current` towards `target` that takes about `smoothTime` seconds.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 however long the frame, so a slow frame does
  // not make the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

Canvas* ScrollView::GetCanvas() const {
  return GetObject().GetBehaviourInParent<Canvas>();
}

bool ScrollView::GetRects(Rect& viewport, Rect& contentRect) const {
  const RectTransform* moving = content.Get();
  if (!moving) return false;
  viewport = RectTransform::GetRectOf(GetObject());
  contentRect = moving->GetRect();
  // The laid-out rectangle already includes the applied shift; taking it off keeps the ends from
  // moving along with the content.
  contentRect.x -= _applied.x;
  contentRect.y -= _applied.y;
  return true;
}

void ScrollView::GetRange(glm::vec2& min, glm::vec2& max) const {
  min = max = glm::vec2(0.0f);
  Rect viewport;
  Rect contentRect;
  if (!GetRects(viewport, contentRect)) return;
  for (int axis = 0; axis < 2; ++axis) {
    const bool enabled = axis == 0 ? horizontal : vertical;
    // Content that fits stays where it was laid out.
    if (!enabled || contentRect.GetSize()[axis] <= viewport.GetSize()[axis]) continue;
    // A viewport from 0 to 300 over content from 0 to 1000 gives a range of -700 to 0.
    min[axis] = viewport.GetMax()[axis] - contentRect.GetMax()[axis];
    max[axis] = viewport.GetMin()[axis] - contentRect.GetMin()[axis];
  }
}

glm::vec2 ScrollView::GetOverscroll(glm::vec2 scroll) const {
  if (movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
  glm::vec2 min;
  glm::vec2 max;
  GetRange(min, max);
  return scroll - glm::clamp(scroll, min, max);
}

void ScrollView::MoveTo(glm::vec2 scroll) {
  // A direction that is switched off keeps its present shift, whatever the caller asks.
  if (!horizontal) scroll.x = _scroll.x;
  if (!vertical) scroll.y = _scroll.y;
  RectTransform* moving = content.Get();
  if (!moving || scroll == _scroll) return;
  // The offsets move by the difference alone, so what the layout put in them is kept.
  const glm::vec2 delta = scroll - _applied;
  moving->offsetMin += delta;
  moving->offsetMax += delta;
  _applied = scroll;
  _scroll = scroll;
  // Raised last, so a listener that asks for the scroll gets the new one.
  onScrolled.Invoke(_scroll);
}

void ScrollView::SetScroll(glm::vec2 scroll) {
  MoveTo(scroll - GetOverscroll(scroll));
  _velocity = glm::vec2(0.0f);
}

glm::vec2 ScrollView::GetNormalizedPosition() const {
  glm::vec2 min;
  glm::vec2 max;
  GetRange(min, max);
  glm::vec2 position(0.0f);
  // Horizontally the start is the left end (content shifted least left); vertically the top.
  if (max.x > min.x) position.x = std::clamp((max.x - _scroll.x) / (max.x - min.x), 0.0f, 1.0f);
  // With y up, the content rises to show its lower part, so this share grows with the shift while
  // the horizontal one falls.
  if (max.y > min.y) position.y = std::clamp((_scroll.y - min.y) / (max.y - min.y), 0.0f, 1.0f);
  return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  glm::vec2 min;
  glm::vec2 max;
  GetRange(min, max);
  position = glm::clamp(position, 0.0f, 1.0f);
  // The inverse of GetNormalizedPosition: in a range of -700 to 0, a horizontal 0.25 gives -175.
  SetScroll({max.x - position.x * (max.x - min.x), min.y + position.y * (max.y - min.y)});
}

void ScrollView::BeginDrag(glm::vec2 screenPixel) {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return;
  _dragging = true;
  _dragStartPointer = canvas->ScreenToCanvas(screenPixel);
  _dragStartScroll = _scroll;
  _previousScroll = _scroll;
  _velocity = glm::vec2(0.0f);
}

void ScrollView::Drag(glm::vec2 screenPixel) {
  const Canvas* canvas = GetCanvas();
  // Switched off (a strip moving by itself), it no longer follows the finger.
  if (!_dragging || !canvas || !IsEnabled()) return;
  // Measured from the start of the drag, not from the last frame, so the rubber band's slack does
  // not add up and the content returns with the finger.
  const glm::vec2 wanted = _dragStartScroll + canvas->ScreenToCanvas(screenPixel) - _dragStartPointer;
  const glm::vec2 over = GetOverscroll(wanted);
  glm::vec2 scroll = wanted - over;
  if (movementType == MovementType::Elastic) {
    Rect viewport;
    Rect contentRect;
    if (GetRects(viewport, contentRect)) {
      scroll += glm::vec2(RubberBand(over.x, viewport.width), RubberBand(over.y, viewport.height));
    }
  }
  MoveTo(scroll);
}

void ScrollView::EndDrag() {
  _dragging = false;
  // With inertia the sampled speed is left in place, and the next Advance glides on with it.
  if (!inertia) _velocity = glm::vec2(0.0f);
}

void ScrollView::CancelDrag() {
  _dragging = false;
  _velocity = glm::vec2(0.0f);
}

void ScrollView::Update() {
  Advance(GetScene().GetClock().UnscaledDeltaTime());
}

void ScrollView::Advance(float deltaTime) {
  // A zero time step would divide by zero in the speed below.
  if (deltaTime <= 0.0f || !content.Get()) return;
  if (_dragging) {
    // The finger's speed, smoothed over a few frames so one jerky frame does not fling the strip.
    const glm::vec2 frameVelocity = (_scroll - _previousScroll) / deltaTime;
    // A frame of 0.02 s takes over 20% of the new speed; one of 0.1 s or longer takes all of it.
    _velocity = glm::mix(_velocity, frameVelocity, std::min(deltaTime * 10.0f, 1.0f));
    _previousScroll = _scroll;
    return;
  }
  const glm::vec2 over = GetOverscroll(_scroll);
  glm::vec2 scroll = _scroll;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) {
      _velocity[axis] = 0.0f;
      continue;
    }
    // Past an end the spring replaces the glide but inherits its speed, so a fast glide runs on a
    // little before it is pulled back.
    if (movementType == MovementType::Elastic && over[axis] != 0.0f) {
      const float end = scroll[axis] - over[axis];
      scroll[axis] = SpringTowards(scroll[axis], end, _velocity[axis], elasticity, deltaTime);
      // The spring nears the end ever more slowly; snapping to it lets the motion finish and the
      // signal fall silent.
      if (std::abs(scroll[axis] - end) < 0.01f) {
        scroll[axis] = end;
        _velocity[axis] = 0.0f;
      }
      continue;
    }
    if (!inertia) {
      _velocity[axis] = 0.0f;
      continue;
    }
    // The power makes the slowdown independent of the frame rate: two steps of half a second keep
    // the same share as one of a second.
    _velocity[axis] *= std::pow(decelerationRate, deltaTime);
    if (std::abs(_velocity[axis]) < STOP_SPEED) _velocity[axis] = 0.0f;
    scroll[axis] += _velocity[axis] * deltaTime;
  }
  if (movementType == MovementType::Clamped) {
    const glm::vec2 past = GetOverscroll(scroll);
    for (int axis = 0; axis < 2; ++axis) {
      // Stops just the direction that hit its end; the other glides on.
      if (past[axis] != 0.0f) _velocity[axis] = 0.0f;
    }
    scroll -= past;
  }
  MoveTo(scroll);
}

}  // namespace engine::ui
