// Zimbor's speech bubble on the real gameplay screen: wherever Zimbor stands on the board, on a 4:3
// tablet, a 16:9 screen and a 20:9 phone, the whole bubble stays on screen, long German and Russian
// remarks included; the text reads the right way round whichever corner the tail points from; a tap
// hides it. Over a long scripted run of a real level a fixed seed shows the same remarks, Never shows
// none and Rarely fewer than Often.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/persistence/saved_game_record.h"
#include "game/player/zimbor.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/texts/zimbor_text_controller.h"

namespace {

using game::texts::ZimborTextController;
using game::texts::ZimborTextEvent;

// A board of seven by three tiles with the start in the middle, so each corner lies away from
// where Zimbor begins.
constexpr const char* FIELD = R"(
level showLevelsButton=false
legend S tile StartTile
legend o tile Tile
layer 0
  o o o o o o o
  o o o S o o o
  o o o o o o o
end
)";

struct Screen {
  const char* name;
  glm::ivec2 pixels;
};

// Every screen, corner and remark is combined: 3 x 4 x 2 makes 24 bubbles, each checked against
// all four screen edges.
TEST(ZimborTextBubbleTest, StaysOnScreenBesideEveryCornerOfTheBoard) {
  const Screen screens[] = {
      {"4:3 tablet", {1024, 768}}, {"16:9 screen", {1280, 720}}, {"20:9 phone", {400, 900}}};
  // One remark per language. The Russian one takes about two bytes a letter, so its byte length
  // says little about its width on screen.
  const char* remarks[] = {"Ich sehe was, was du nicht siehst: ein Feld.",
                           "Порядок на полке — порядок в голове."};
  std::vector<game::texts::TextPivot> pivots;
  for (const Screen& screen : screens) {
    engine::platform::Application application;
    // The size is set before the session exists, and each screen gets a new application and
    // session, so no layout carries over from the one before.
    application.SetScreenSize(screen.pixels);
    game::flow::LevelSession session(engine::resources::Resources(),
                                     game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                     game::screens::AddScreens);
    // Registers the board under the name that Load asks for next; the other order would not load
    // this text.
    session.AddLevelText("001", FIELD, "field.level");
    std::string error;
    ASSERT_TRUE(session.Load("001", error)) << error;
    ASSERT_TRUE(session.RunUntil([&] { return session.IsReadyForMove(); }));
    ZimborTextController* controller = ZimborTextController::instance(session.GetScene());
    ASSERT_NE(controller, nullptr);
    const engine::ui::RectTransform* bubble = controller->GetBubble().zimborTextWidget;
    ASSERT_NE(bubble, nullptr);
    const engine::ui::Rect screenRect = bubble->GetCanvas()->GetRect();
    engine::scene::Object& zimbor = session.GetZimbor()->GetObject();
    // Only the height is used later: Zimbor is moved in x and z and keeps the y he stands at.
    const glm::vec3 start = zimbor.transform.GetPosition();
    // The board's four corner tiles, wherever the level put them.
    glm::vec3 low(1e9f);
    // Starts beyond any tile, as `low` does on the other side, so the first tile replaces both and
    // the loop ends with the board's bounds.
    glm::vec3 high(-1e9f);
    for (const game::board::Tile* tile : session.GetScene().FindAllOfType<game::board::Tile>()) {
      low = glm::min(low, tile->GetPosition());
      high = glm::max(high, tile->GetPosition());
    }
    const glm::vec3 corners[] = {
        {low.x, 0.0f, low.z}, {high.x, 0.0f, low.z}, {low.x, 0.0f, high.z}, {high.x, 0.0f, high.z}};
    for (const glm::vec3& corner : corners) {
      for (const char* remark : remarks) {
        // A remark from the level's start, or the one just tapped away, may still be showing or
        // animating. Waiting for both to end makes sure that the bubble measured below is the new
        // one.
        session.RunUntil([&] { return !controller->IsTextVisible() && !controller->IsTextAnimating(); });
        // Zimbor is placed directly, without a move, so no walking or rolling is needed to reach a
        // corner.
        zimbor.transform.SetPosition({corner.x, start.y, corner.z});
        controller->ShowText(ZimborTextEvent::Move, remark);
        session.RunFrames(40);  // popped up and shown
        ASSERT_TRUE(controller->IsTextVisible()) << screen.name;
        // Measures the bubble as drawn, to be held against the canvas rectangle. Touching an edge
        // is allowed; passing it is not.
        const engine::ui::Rect drawn = engine::ui::RectTransform::GetDrawnRectOf(bubble->GetObject());
        const std::string where = std::string(screen.name) + ", Zimbor at (" + std::to_string(corner.x) +
                                  ", " + std::to_string(corner.z) + "), " + remark;
        EXPECT_GE(drawn.x, screenRect.x) << where;
        EXPECT_GE(drawn.y, screenRect.y) << where;
        EXPECT_LE(drawn.x + drawn.width, screenRect.x + screenRect.width) << where;
        EXPECT_LE(drawn.y + drawn.height, screenRect.y + screenRect.height) << where;
        // The label's mirroring undoes the background's: the text always reads normally.
        const glm::vec3 label = controller->GetBubble().labelWidget->GetObject().transform.GetLocalScale();
        const glm::vec3 background =
            controller->GetBubble().backgroundWidget->GetObject().transform.GetLocalScale();
        // Mirroring is a scale of -1. If the background is flipped, the label must be too: -1 x -1
        // = 1. A flip on one of them alone gives -1 and would show the text reversed.
        EXPECT_EQ(label.x * background.x, 1.0f) << where;
        EXPECT_EQ(label.y * background.y, 1.0f) << where;
        // Collected over all screens. The check after the loops fails if all 24 are equal, as then
        // the bubble would never have changed sides.
        pivots.push_back(controller->GetCurrentTextPivot());
        // Starts hiding the bubble, which the wait at the top of the next round sees through to
        // its end.
        controller->OnBubbleTapped();
      }
    }
  }
  // Not every corner takes the same side.
  EXPECT_NE(std::count(pivots.begin(), pivots.end(), pivots.front()), static_cast<long>(pivots.size()));
}

TEST(ZimborTextBubbleTest, ATapHidesTheShownBubble) {
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  session.AddLevelText("001", FIELD, "field.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  ASSERT_TRUE(session.RunUntil([&] { return session.IsReadyForMove(); }));
  ZimborTextController* controller = ZimborTextController::instance(session.GetScene());
  // Lets any remark of the level's own finish first, so the tap can only hit "Wheee!".
  session.RunUntil([&] { return !controller->IsTextVisible() && !controller->IsTextAnimating(); });
  controller->ShowText(ZimborTextEvent::Move, "Wheee!");
  session.RunFrames(30);
  ASSERT_TRUE(controller->IsTextVisible());
  // The tap goes through a screen script that names the button, not through a direct call to
  // OnBubbleTapped, so the button's wiring is tested as well.
  game::screens::SessionScriptTarget target{session};
  ASSERT_TRUE(game::screens::PlayScreenScript(target, "[zimborTextButton]", error)) << error;
  session.RunFrames(30);
  EXPECT_FALSE(controller->IsTextVisible());
  // Once hidden, the widget must also be inactive, not merely reported as invisible.
  EXPECT_FALSE(controller->GetBubble().zimborTextWidget->GetObject().IsActive());
}

// The remarks of a long walk back and forth over a real level, with the frequency and the seed given.
std::vector<std::string> RemarksOfALongWalk(game::persistence::ZimborTextsOption option, std::uint64_t seed) {
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  // Seeded before the level loads, so random draws made during loading repeat as well.
  session.GetScene().GetRandom().Seed(seed);
  ZimborTextController* controller = ZimborTextController::instance(session.GetScene());
  // The option is a plain field; the call after it tells the controller that it changed. Both come
  // before Load, so the whole run uses the same frequency.
  controller->optionWithoutSavedGame = option;
  controller->OnZimborTextsOptionChanged();
  std::string error;
  // These checks are EXPECT because gtest's ASSERT returns without a value, which a function
  // returning a vector can't do.
  EXPECT_TRUE(session.Load("003", error)) << error;
  EXPECT_TRUE(session.RunUntil([&] { return session.IsReadyForMove(); }));
  std::string walk;
  // Sixty rounds of nine characters make a script of 540, long enough for the frequencies to
  // differ clearly.
  for (int i = 0; i < 60; ++i) walk += "RL.LR.TBB";
  EXPECT_TRUE(session.PlayScript(walk, error)) << error;
  std::vector<std::string> remarks;
  // The key is kept with the text, so equal words under different keys still count as different
  // remarks.
  for (const ZimborTextController::ShownRemark& remark : controller->GetShownRemarks())
    remarks.push_back(remark.languageKey + ": " + remark.text);
  return remarks;
}

TEST(ZimborTextBubbleTest, ASeedRepeatsItsRemarksAndTheFrequencyDecidesHowMany) {
  using game::persistence::ZimborTextsOption;
  const std::vector<std::string> often = RemarksOfALongWalk(ZimborTextsOption::Often, 7);
  // Compares the whole list, so the same remarks in another order would fail too.
  EXPECT_EQ(RemarksOfALongWalk(ZimborTextsOption::Often, 7), often);
  const std::vector<std::string> rarely = RemarksOfALongWalk(ZimborTextsOption::Rarely, 7);
  EXPECT_GT(often.size(), rarely.size());
  // Keeps the comparison above honest: Rarely must still say something, or it would be no
  // different from Never.
  EXPECT_FALSE(rarely.empty());
  EXPECT_TRUE(RemarksOfALongWalk(ZimborTextsOption::Never, 7).empty());
}

}  // namespace
