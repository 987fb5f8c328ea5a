// Widgets inside the safe area keep clear of the notch: a corner button moves in by the screen's
// covered margins, is drawn and tapped where it moved to, and widgets outside the safe area stay put.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/icons.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_lookup.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::Pointer;

TEST(SafeAreaTest, ACornerButtonMovesInByTheCoveredMarginsAndIsTappedWhereItIsDrawn) {
  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({540, 960});  // half scale: a pixel is two units
  // A notch along the top, 60 pixels, and a rounded corner's worth on the right.
  canvas.PinSafeAreaInsets({0.0f, 60.0f, 20.0f, 0.0f});
  EXPECT_EQ(canvas.GetSafeRect(), (engine::ui::Rect{0, 0, 1040, 1800}));

  const engine::ui::IconButton corner = engine::ui::CreateIconButton(
      canvas.GetObject(), "optionsButton", engine::ui::GetIcon(engine::ui::Icon::Options), {1, 1}, {-80, -80},
      {120, 120});
  const engine::ui::IconButton free = engine::ui::CreateIconButton(
      canvas.GetObject(), "freeButton", engine::ui::GetIcon(engine::ui::Icon::Close), {0, 1}, {80, -80},
      {120, 120}, 0.0f, false);

  EXPECT_EQ(engine::ui::GetTapPoint(*corner.object), glm::vec2(480, 860));
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {480, 860}), corner.button);
  // Where it would be on a screen without a notch is under the notch now: nothing there.
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {500, 920}), nullptr);
  // The other keeps to the true corner, notch or not.
  EXPECT_EQ(engine::ui::GetTapPoint(*free.object), glm::vec2(40, 920));
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {40, 920}), free.button);

  // The icon is drawn where the button is, in the same place the finger finds it.
  const engine::ui::Rect drawn = corner.rect->GetDrawnRect();
  EXPECT_EQ(drawn, (engine::ui::Rect{900, 1660, 120, 120}));

  // Without covered margins the button is back in the corner.
  canvas.PinSafeAreaInsets({});
  EXPECT_EQ(Pointer::FindButtonAt(ui.scene, {500, 920}), corner.button);
}

}  // namespace
