#include "game/texts/zimbor_text_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/vector_shape.h"
#include "engine/ui/widget_builder.h"

namespace game::texts {

ZimborTextBubble ZimborTextBubble::Build(engine::scene::Object& canvas) {
  ZimborTextBubble bubble;
  engine::scene::Object& root = engine::ui::CreateWidgetObject(canvas, "zimborTextWidget");
  bubble.zimborTextWidget = root.GetBehaviour<engine::ui::RectTransform>();
  bubble.zimborTextWidget->SetAnchoredRect({0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});

  engine::scene::Object& background = engine::ui::CreateWidgetObject(root, "zimborTextBackground");
  bubble.backgroundWidget = background.GetBehaviour<engine::ui::RectTransform>();
  bubble.backgroundImage = &background.AddBehaviour<engine::ui::VectorImage>();
  bubble.backgroundImage->color = BODY_COLOR;
  bubble.backgroundImage->raycastTarget = false;

  engine::scene::Object& label = engine::ui::CreateWidgetObject(background, "zimborTextLabel");
  label.GetBehaviour<engine::ui::RectTransform>()->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f});
  label.GetBehaviour<engine::ui::RectTransform>()->offsetMin = {PADDING, TAIL_HEIGHT + PADDING * 0.6f};
  label.GetBehaviour<engine::ui::RectTransform>()->offsetMax = {-PADDING, -PADDING * 0.6f};
  bubble.labelWidget = &label.AddBehaviour<engine::ui::Text>();
  bubble.labelWidget->fontSize = FONT_SIZE;
  bubble.labelWidget->raycastTarget = false;
  // Over the whole bubble, the tap that dismisses it.
  engine::scene::Object& button = engine::ui::CreateWidgetObject(root, "zimborTextButton");
  button.AddBehaviour<engine::ui::UiRenderer>();
  bubble.buttonWidget = &button.AddBehaviour<engine::ui::Button>();
  bubble.buttonWidget->pressedScale = 1.0f;
  root.SetActive(false);
  return bubble;
}

glm::vec2 ZimborTextBubble::FitText(const std::string& text, float canvasWidth) {
  labelWidget->text = text;
  const float maxWidth =
      std::clamp(canvasWidth * 0.5f - TAIL_OFFSET - PADDING * 2.0f - 4.0f, FONT_SIZE * 4.0f, MAX_TEXT_WIDTH);
  glm::vec2 textSize{maxWidth * 0.5f, FONT_SIZE};
  if (const engine::ui::Font* font = labelWidget->GetFont()) {
    const std::u32string letters = engine::ui::DecodeUtf8(text);
    const float unwrapped = engine::ui::LayOutText(*font, letters, FONT_SIZE, 0.0f, 1.0f).GetWidth();
    // Drawn at the screen's pixel size, letters may run a little wider than measured here: the label
    // gets this much more than its lines take, so it wraps as measured.
    const float slack = FONT_SIZE * 0.5f;
    const float width = std::min(unwrapped, maxWidth - slack);
    const engine::ui::TextLayout wrapped =
        engine::ui::LayOutText(*font, letters, FONT_SIZE, width + 1.0f, 1.0f);
    // As wide as its widest line once wrapped, so a wrapped remark leaves no empty band at its sides.
    textSize = {std::min(std::ceil(wrapped.GetWidth()) + slack, maxWidth), std::ceil(wrapped.GetHeight())};
  }
  const glm::vec2 size{textSize.x + PADDING * 2.0f, textSize.y + PADDING * 1.2f + TAIL_HEIGHT};
  backgroundImage->shape = MakeShape(size);
  return size;
}

std::shared_ptr<const engine::ui::VectorShape> ZimborTextBubble::MakeShape(glm::vec2 size) {
  auto shape = std::make_shared<engine::ui::VectorShape>(size);
  const float radius = std::min(32.0f, (size.y - TAIL_HEIGHT) * 0.5f);
  shape->Paint();
  shape->RoundedRectangle({0.0f, TAIL_HEIGHT}, size, radius);
  // The tail leans back towards Zimbor, its tip at the corner the bubble is pinned by.
  shape->Polygon({{0.0f, 0.0f}, {radius + 46.0f, TAIL_HEIGHT + 1.0f}, {radius * 0.4f, TAIL_HEIGHT + 1.0f}});
  return shape;
}

}  // namespace game::texts
