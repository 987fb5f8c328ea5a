// The link view on the wireless sample (buttons, wires, two transmitters and their receiver), held as a
// finger holds it: the links of a tile through wires and over the air, shown after half a second of a
// still finger, kept while the finger wanders without ever rolling Zimbor, gone when it lifts; a swipe
// stays a swipe.
#include "game/screens/link_view.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/undo_controller.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/player/zimbor.h"
#include "game/screens/screens_content.h"

namespace {

using game::board::Tile;
using game::flow::LevelSession;
using game::screens::LinkView;

std::string ReadSample(const std::string& fileName) {
  std::ifstream file(std::string(ZIMBOR_TEST_DATA_DIR) + "/../../content/levels/samples/" + fileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

template <class Kind>
std::vector<Tile*> TilesOf(LevelSession& session) {
  std::vector<Tile*> found;
  for (Tile* tile : session.GetController().GetTiles()) {
    if (dynamic_cast<Kind*>(tile)) found.push_back(tile);
  }
  return found;
}

bool HasLink(const std::vector<LinkView::Link>& links, const Tile* from, const Tile* to) {
  return std::any_of(links.begin(), links.end(),
                     [&](const LinkView::Link& link) { return link.from == from && link.to == to; });
}

class LinkViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::flow::solver::SilenceMusic(session);
    session.AddLevelText("001", ReadSample("wireless.level"), "wireless.level");
    std::string error;
    ASSERT_TRUE(session.Load("001", error)) << error;
    view = session.GetScene().FindFirstOfType<LinkView>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(TilesOf<game::mechanisms::PowerReceiverTile>(session).size(), 1u);
    receiver = TilesOf<game::mechanisms::PowerReceiverTile>(session)[0];
  }

  // Where a tile shows on the screen, in the touches' pixels.
  glm::vec2 OnScreen(const Tile& tile) {
    const engine::render::Camera* camera = session.GetMainContent().camera;
    return glm::vec2(camera->WorldToScreenPoint(tile.GetZimborPosition() - glm::vec3(0.0f, 0.5f, 0.0f)));
  }

  std::size_t MovesMade() {
    return game::flow::UndoController::instance(session.GetScene())->GetMoves().size();
  }

  LevelSession session{engine::resources::Resources(), LevelSession::DEFAULT_FRAME_SECONDS,
                       game::screens::AddScreens};
  LinkView* view = nullptr;
  Tile* receiver = nullptr;
};

TEST_F(LinkViewTest, ATileLinksToWhatItPowersAndFromWhatPowersItThroughWiresAndOverTheAir) {
  const std::vector<Tile*> tiles = session.GetController().GetTiles();
  const std::vector<Tile*> transmitters = TilesOf<game::mechanisms::PowerTransmitterTile>(session);
  ASSERT_EQ(transmitters.size(), 2u);

  const std::vector<LinkView::Link> links = LinkView::FindLinks(*receiver, tiles);
  for (const Tile* transmitter : transmitters) EXPECT_TRUE(HasLink(links, transmitter, receiver));
  const auto wire = std::find_if(links.begin(), links.end(), [&](const LinkView::Link& link) {
    return link.from == receiver && dynamic_cast<const game::mechanisms::WireTile*>(link.to);
  });
  ASSERT_NE(wire, links.end()) << "the receiver powers the wire to the end";
  EXPECT_EQ(wire->color, static_cast<const game::mechanisms::WireTile*>(wire->to)->activeColor);
  // The air link glows in the blue of the transmitters' power colour, not the wire's yellow.
  const auto air = std::find_if(links.begin(), links.end(),
                                [&](const LinkView::Link& link) { return link.to == receiver; });
  EXPECT_NE(air->color, wire->color);

  // Each transmitter, held, shows the receiver it powers and the button that powers it.
  for (const Tile* transmitter : transmitters) {
    const std::vector<LinkView::Link> own = LinkView::FindLinks(*transmitter, tiles);
    EXPECT_TRUE(HasLink(own, transmitter, receiver));
    EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const LinkView::Link& link) {
      return link.to == transmitter && dynamic_cast<const game::mechanisms::ButtonTile*>(link.from);
    }));
  }
  // Two wires powering each other both ways get one line between them.
  const std::vector<Tile*> wires = TilesOf<game::mechanisms::WireTile>(session);
  ASSERT_EQ(wires.size(), 2u);
  const std::vector<LinkView::Link> wireLinks = LinkView::FindLinks(*wires[0], tiles);
  EXPECT_EQ(std::count_if(wireLinks.begin(), wireLinks.end(),
                          [&](const LinkView::Link& link) {
                            return (link.from == wires[0] && link.to == wires[1]) ||
                                   (link.from == wires[1] && link.to == wires[0]);
                          }),
            1);
}

TEST_F(LinkViewTest, AStillFingerShowsTheLinksAndNeverRollsZimbor) {
  engine::input::Input& input = session.GetInput();
  const glm::vec2 point = OnScreen(*receiver);
  input.PressFinger(0, point);
  session.Wait(0.3f);
  EXPECT_EQ(view->GetShownTile(), nullptr) << "not before half a second";
  session.Wait(0.3f);
  EXPECT_EQ(view->GetShownTile(), receiver);
  EXPECT_FALSE(view->GetShownLinks().empty());
  // The finger wanders far, every way a swipe would go: the view stays, Zimbor stays.
  for (const glm::vec2 step :
       {glm::vec2(300.0f, 300.0f), glm::vec2(-300.0f, -300.0f), glm::vec2(300.0f, -300.0f)}) {
    input.MoveFinger(0, point + step);
    session.Wait(0.4f);
  }
  EXPECT_EQ(view->GetShownTile(), receiver);
  input.ReleaseFinger(0, point);
  session.Wait(1.0f);
  EXPECT_EQ(view->GetShownTile(), nullptr);
  EXPECT_EQ(MovesMade(), 0u);
}

TEST_F(LinkViewTest, ASwipeStaysASwipeAndTheRightButtonShowsAtOnce) {
  engine::input::Input& input = session.GetInput();
  // From the start tile, rolling right along the bottom row is open.
  game::player::Zimbor* zimbor = session.GetZimbor();
  ASSERT_NE(zimbor, nullptr);
  const glm::vec2 start = OnScreen(*zimbor->GetCurrentTile());
  const glm::vec2 screen(input.GetScreenSize());
  input.PressFinger(0, start);
  session.RunFrames(2);
  // Towards the bottom right of the screen: the board's Right before any turn of the view.
  input.MoveFinger(0, start + glm::vec2(0.06f, -0.06f) * screen);
  session.Wait(1.0f);
  EXPECT_EQ(view->GetShownTile(), nullptr);
  input.ReleaseFinger(0, start + glm::vec2(0.06f, -0.06f) * screen);
  session.Wait(1.0f);
  EXPECT_GE(MovesMade(), 1u);

  input.SetSecondaryMouseHeld(true, OnScreen(*receiver));
  session.RunFrames(2);
  EXPECT_EQ(view->GetShownTile(), receiver);
  input.SetSecondaryMouseHeld(false, OnScreen(*receiver));
  session.RunFrames(2);
  EXPECT_EQ(view->GetShownTile(), nullptr);
}

}  // namespace
