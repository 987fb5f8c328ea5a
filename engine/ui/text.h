// A line or a paragraph of the interface: UTF-8 text in the game's font (or another one), its size in
// canvas units, aligned in the widget's rectangle and wrapped within its width. Letters are drawn from
// the font's atlas at the exact pixel size the screen shows them at, placed on whole pixels, so they
// stay crisp on every phone. Without its font the text is simply not drawn.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class Text : public UiRenderer {
 public:
  std::string text;
  // The em size, in canvas units.
  float fontSize = 40.0f;
  // Looked up in the FontLibrary unless `font` is set.
  std::string fontName = FontLibrary::DEFAULT_FONT;
  std::shared_ptr<Font> font;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  // Breaks lines between words to stay within the rectangle's width.
  bool wordWrap = true;
  // Times the font's own distance between lines.
  float lineSpacing = 1.0f;

  // The font drawn with, or nullptr when it is missing.
  Font* GetFont() const;
  // In canvas units: the width of the widest line unwrapped, and the height of the text as it wraps
  // in the current rectangle.
  glm::vec2 GetPreferredSize() const;

  void PrepareQuads(const WidgetPlacement& placement) override;
  void AddQuads(UiDrawList& list, const WidgetPlacement& placement) override;

 private:
  // Laid out again only when what it depends on changes.
  const TextLayout* GetLayout(const WidgetPlacement& placement);

  struct LayoutKey {
    std::string text;
    const Font* font = nullptr;
    int pixelSize = 0;
    float wrapWidth = 0.0f;
    float lineSpacing = 0.0f;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey _layoutKey;
  TextLayout _layout;
};

}  // namespace engine::ui
