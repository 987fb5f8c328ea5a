// What draws one interface element (an image, a text) and takes taps on it: its colour, whether taps
// stop at it (raycastTarget), and its own opacity, which fades multiply into the colour together with
// the opacity of every widget group above it. Kinds of element say what they draw in AddQuads.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class UiDrawList;
struct WidgetPlacement;

class UiRenderer : public scene::Behaviour {
 public:
  glm::vec4 color{1.0f};
  // Taps on the element stop here (and reach the button it belongs to).
  bool raycastTarget = true;

  // The element's own opacity, apart from its colour's (the togglers fade it).
  float GetAlpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  // The colour's alpha × the own opacity × the alpha of every widget group on the object and above.
  float GetEffectiveAlpha() const;
  // The colour as drawn: its alpha replaced by the effective one.
  glm::vec4 GetEffectiveColor() const;

  // Laid out, in canvas units (see RectTransform).
  Rect GetRect() const;

  // Called for every element of a picture before any AddQuads: the place to make what it draws with
  // (glyphs), so that everything a picture uses is in place before quads point into it.
  virtual void PrepareQuads(const WidgetPlacement& placement) { (void)placement; }
  // Adds the element's quads, in screen pixels; a plain UiRenderer draws nothing (a tap area).
  virtual void AddQuads(UiDrawList& list, const WidgetPlacement& placement) {
    (void)list;
    (void)placement;
  }

 private:
  float _alpha = 1.0f;
};

}  // namespace engine::ui
