// Widgets found by name the way a script taps them: the one a tap would reach among namesakes, where to
// tap it, and which widgets would take a tap now (not faded out, not covered, not refusing input).
#include "engine/ui/widget_lookup.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ui::Button;

std::vector<std::string> Names(engine::scene::Scene& scene) {
  std::vector<std::string> names;
  for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(scene))
    names.push_back(widget.name);
  return names;
}

class WidgetLookupTest : public ::testing::Test {
 protected:
  Button& AddButton(engine::scene::Object& parent, const std::string& name, glm::vec2 min, glm::vec2 max) {
    return ui.AddImage(parent, name, {0, 0}, {0, 0}, min, max).GetObject().AddBehaviour<Button>();
  }

  ui_test::UiScene ui;
  engine::ui::Canvas& canvas = ui.AddCanvas({540, 960});
  engine::scene::Object& panel = ui.AddRect(canvas.GetObject(), "panel", {0, 0}, {1, 1});
  engine::ui::WidgetGroup& group = panel.AddBehaviour<engine::ui::WidgetGroup>();
  Button& restart = AddButton(panel, "restartLevelButton", {100, 100}, {300, 300});
  Button& options = AddButton(panel, "optionsButton", {700, 1600}, {900, 1800});
};

TEST_F(WidgetLookupTest, AWidgetIsFoundByNameAndTappedAtItsCentre) {
  EXPECT_EQ(engine::ui::FindWidget(ui.scene, "restartLevelButton"), &restart.GetObject());
  EXPECT_EQ(engine::ui::FindWidget(ui.scene, "noSuchButton"), nullptr);
  EXPECT_EQ(engine::ui::GetTapPoint(restart.GetObject()), glm::vec2(100, 100));  // half scale

  // Tapping there through the real input clicks it.
  int clicks = 0;
  restart.onClick.Add([&] { ++clicks; });
  engine::input::Input input;
  auto& pointer = ui.unit.CreateObject("pointer").AddBehaviour<engine::ui::Pointer>();
  const glm::vec2 point = *engine::ui::GetTapPoint(*engine::ui::FindWidget(ui.scene, "restartLevelButton"));
  input.PressFinger(0, point);
  input.BeginFrame();
  pointer.ProcessInput(input);
  input.ReleaseFinger(0, point);
  input.BeginFrame();
  pointer.ProcessInput(input);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetLookupTest, OnlyWidgetsThatWouldTakeATapNowAreListed) {
  EXPECT_EQ(Names(ui.scene), (std::vector<std::string>{"restartLevelButton", "optionsButton"}));

  options.interactable = false;
  EXPECT_EQ(Names(ui.scene), std::vector<std::string>{"restartLevelButton"});
  options.interactable = true;

  // Faded out, or refusing input as a screen does while it hands over.
  group.alpha = 0.0f;
  EXPECT_TRUE(Names(ui.scene).empty());
  group.alpha = 1.0f;
  group.interactable = false;
  EXPECT_TRUE(Names(ui.scene).empty());
  group.interactable = true;

  // Covered by a pop-up panel of a higher canvas: only what the pop-up offers is there.
  engine::ui::Canvas& popup = ui.AddCanvas({540, 960}, {1080, 1920}, "popup");
  popup.sortOrder = 1;
  ui.AddImage(popup.GetObject(), "dim", {0, 0}, {1, 1});
  AddButton(popup.GetObject(), "restartLevelButton", {400, 800}, {600, 1000});
  EXPECT_EQ(Names(ui.scene), std::vector<std::string>{"restartLevelButton"});
  // Of the two namesakes, the one a tap reaches.
  EXPECT_EQ(engine::ui::FindWidget(ui.scene, "restartLevelButton")->transform.GetParent(),
            &popup.GetObject().transform);

  // Moved off the screen, a widget is not there either.
  popup.GetObject().SetActive(false);
  restart.GetObject().GetBehaviour<engine::ui::RectTransform>()->offsetMin = {-900, 100};
  restart.GetObject().GetBehaviour<engine::ui::RectTransform>()->offsetMax = {-700, 300};
  EXPECT_EQ(Names(ui.scene), std::vector<std::string>{"optionsButton"});
}

}  // namespace
