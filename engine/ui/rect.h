// Rectangles of the interface and the scale-and-shift that carries one onto the screen. A rectangle
// starts at its bottom-left corner, y up: canvas units inside a canvas, pixels on the screen.
#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  glm::vec2 GetMin() const { return {x, y}; }
  glm::vec2 GetMax() const { return {x + width, y + height}; }
  glm::vec2 GetSize() const { return {width, height}; }
  glm::vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The bottom and left edges are inside, the top and right ones are not, so two neighbours never both
  // take a tap on the line between them.
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }

  // The overlap of two rectangles; empty (zero size, at the nearer corner) when they do not meet.
  Rect Intersect(const Rect& other) const {
    const glm::vec2 min = glm::max(GetMin(), other.GetMin());
    return FromMinMax(min, glm::max(min, glm::min(GetMax(), other.GetMax())));
  }
  // Grown about its centre to at least `size` each way; a side already longer is kept.
  Rect GrownTo(glm::vec2 size) const {
    const glm::vec2 grown = glm::max(GetSize(), size);
    return FromMinMax(GetCenter() - grown * 0.5f, GetCenter() + grown * 0.5f);
  }
  // In by the given margins on each side (left, bottom, right, top); never below zero size.
  Rect Inset(float left, float bottom, float right, float top) const {
    const glm::vec2 min = GetMin() + glm::vec2(left, bottom);
    return FromMinMax(min, glm::max(min, GetMax() - glm::vec2(right, top)));
  }

  bool operator==(const Rect&) const = default;
};

// p → p × scale + offset: the scales of a widget and its parents, each about its own pivot.
struct RectMapping {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  // Scaling by `factor` about `point`, which stays where it is.
  static RectMapping ScaleAbout(glm::vec2 point, glm::vec2 factor) {
    return {factor, point * (1.0f - factor)};
  }

  glm::vec2 Apply(glm::vec2 point) const { return point * scale + offset; }
  // The rectangle's corners carried over (a negative scale mirrors; the result is still min to max).
  Rect Apply(const Rect& rect) const {
    const glm::vec2 a = Apply(rect.GetMin());
    const glm::vec2 b = Apply(rect.GetMax());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
  }
  // This mapping after `inner`.
  RectMapping After(const RectMapping& inner) const {
    return {inner.scale * scale, inner.offset * scale + offset};
  }
  bool KeepsSize() const { return scale == glm::vec2(1.0f); }
};

}  // namespace engine::ui
