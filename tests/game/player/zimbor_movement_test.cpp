// Zimbor's movement rules on small boards: which move a request becomes (alone, with the tool, leaving
// the tool, a bump), the order in which the tests of a move with the tool are asked, the order of the
// tiles' notifications, taking tools, what Zimbor comments on, continued movement and the moments when
// no move is accepted. Time runs through the frame loop, so the real roll and bump play out.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/board/tool_direction.h"
#include "game/board/zimbor_movement_observer.h"
#include "game/player/zimbor_input.h"
#include "game/presentation/audio_controller.h"
#include "game/texts/commentary_sink.h"
#include "tests/game/board/board_fixture.h"

namespace game::player {
namespace {

using board::IZimborMovementObserver;
using board::Tile;
using board::TileDirection;
using board::Tool;
using board::ToolDirection;
using board::ToolDirectionMethods;
using board::testing::BoardFixture;
using board::testing::ProbeTile;
using presentation::AudioController;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using texts::CommentarySink;
using texts::ZimborTextEvent;

constexpr float FRAME = 1.0f / 60.0f;

// A probe that also records the rule queries Zimbor asks it (into `rules`), may answer them as a test
// chooses, and may react when Zimbor arrives or leaves.
class RuleTile : public ProbeTile {
 public:
  std::vector<std::string>* rules = nullptr;
  std::optional<bool> zimborEnters;
  std::optional<bool> jumpsOver;
  std::optional<bool> toolEnters;
  bool grabs = true;
  std::function<void()> onZimborEntered;
  std::function<void()> onZimborLeft;

  bool CanZimborEnter(bool willToolBeBelow) override {
    if (!_askedByToolRule) Rule(willToolBeBelow ? "enterWithToolBelow" : "enter");
    return zimborEnters.value_or(Tile::CanZimborEnter(willToolBeBelow));
  }
  bool CanZimborJumpOver() const override {
    Rule("jumpOver");
    return jumpsOver.value_or(true);
  }
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override {
    Rule("toolEnter(" + std::to_string(toolsCount) + (ignoreZimbor ? ",ignoringZimbor)" : ")"));
    if (toolEnters) return *toolEnters;
    _askedByToolRule = true;
    const bool answer = Tile::CanToolEnter(toolsCount, ignoreZimbor);
    _askedByToolRule = false;
    return answer;
  }
  bool CanZimborGrabTool() const override { return grabs; }

 protected:
  void OnZimborEntered() override {
    ProbeTile::OnZimborEntered();
    if (onZimborEntered) onZimborEntered();
  }
  void OnZimborLeft() override {
    ProbeTile::OnZimborLeft();
    if (onZimborLeft) onZimborLeft();
  }

 private:
  void Rule(const std::string& rule) const {
    if (rules) rules->push_back(name + "." + rule);
  }
  bool _askedByToolRule = false;
};

const char* StateName(Tile::ZimborState state) {
  switch (state) {
    case Tile::ZimborState::NotPresent:
      return "NotPresent";
    case Tile::ZimborState::Entering:
      return "Entering";
    case Tile::ZimborState::AlmostPresent:
      return "AlmostPresent";
    case Tile::ZimborState::LeavingBeforeEnter:
      return "LeavingBeforeEnter";
    case Tile::ZimborState::Present:
      return "Present";
    case Tile::ZimborState::Leaving:
      return "Leaving";
  }
  return "?";
}

class RecordingObserver : public IZimborMovementObserver {
 public:
  RecordingObserver(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  void OnZimborMoved(TileDirection moveDirection) override {
    _log.push_back(_name + ".moved" + std::to_string(static_cast<int>(moveDirection)));
  }

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

class ZimborMovementTest : public BoardFixture {
 public:
  ZimborMovementTest() {
    audio = &scene.CreateObject("audio", &scene.GetPersistentUnit()).AddBehaviour<AudioController>();
  }

  CommentarySink& Sink() const { return _sink; }

  // A recording tile in the current lane, at cell (x, base level y, z).
  RuleTile& Add(const std::string& name, int x, int y, int z, int height = 1) {
    engine::scene::Object& object = unit.CreateObject(name);
    object.transform.SetPosition(glm::vec3(x, y, lane + static_cast<float>(z)));
    RuleTile& tile = object.AddBehaviour<RuleTile>();
    tile.name = name;
    tile.log = &log;
    tile.rules = &rules;
    tile.tileHeight = height;
    board::AttachTileCollider(tile);
    BoardFixture::tiles.push_back(&tile);
    named[name] = &tile;
    return tile;
  }

  // Two rows of flat tiles: "L A B C D" at x = -1..3, z = 0, and "l a b c d" above them at z = 1.
  // Heights may be changed and tiles left out by name.
  void AddRows(const std::map<std::string, int>& heights = {}, const std::set<std::string>& missing = {}) {
    const char* rows[2] = {"LABCD", "labcd"};
    for (int z = 0; z < 2; ++z) {
      for (int i = 0; i < 5; ++i) {
        const std::string name(1, rows[z][i]);
        if (missing.count(name)) continue;
        const auto height = heights.find(name);
        Add(name, i - 1, 0, z, height == heights.end() ? 1 : height->second);
      }
    }
  }

  RuleTile& T(const std::string& name) { return *named.at(name); }

  // Finds the neighbours and places Zimbor on the tile, free to move; records start empty.
  Zimbor& Start(const std::string& startTile) {
    SetupBoard();
    zimbor = &AddZimbor(T(startTile));
    zimbor->UnblockMovement();
    zimbor->moveSfx = std::make_shared<engine::audio::AudioClip>();
    zimbor->moveBlockedSfx = std::make_shared<engine::audio::AudioClip>();
    ClearRecords();
    return *zimbor;
  }

  // Zimbor carries a new tool at `sits`; a side tool rests on `restsOn` (none: it hangs over nothing).
  Tool& GiveTool(ToolDirection sits, const std::string& restsOn = "") {
    const glm::vec3 position = zimbor->GetTransform().GetPosition();
    Tile& current = *zimbor->GetCurrentTile();
    Tool* tool = nullptr;
    switch (sits) {
      case ToolDirection::Above:
        tool = &AddTool(position + glm::vec3(0, 1, 0));
        zimbor->GrabTool(*tool, current);
        break;
      case ToolDirection::Below:
        // Zimbor stands on its tool, which rests on the tile.
        zimbor->GetTransform().SetPosition(position + glm::vec3(0, 1, 0));
        tool = &AddTool(position);
        current.ToolWillEnter();
        current.ZimborToolEntered(*tool);
        zimbor->GrabTool(*tool, current);
        break;
      default:
        tool = &AddTool(position + ToolDirectionMethods::GetDirectionVector(sits));
        if (restsOn.empty()) {
          zimbor->GrabTool(*tool, current);
          zimbor->SetTileBelowTool(nullptr);
        } else {
          T(restsOn).ToolWillEnter();
          T(restsOn).ZimborToolEntered(*tool);
          zimbor->GrabTool(*tool, T(restsOn));
        }
        break;
    }
    ClearRecords();
    return *tool;
  }

  void ClearRecords() {
    log.clear();
    rules.clear();
    Sink().Clear();
    audio->ClearPlayedSfx();
  }

  // Frames until the running roll or bump has ended.
  void Finish() {
    for (int frames = 0; zimbor->IsAnimating() && frames < 200; ++frames) loop.Tick(FRAME);
    ASSERT_FALSE(zimbor->IsAnimating());
  }

  void Roll(TileDirection direction) {
    zimbor->TryMoveInDirection(direction);
    Finish();
  }

  // The next case of a table gets a fresh board of its own, far from the others, and a new Zimbor.
  void NextCase() {
    if (zimbor) {
      scene.Destroy(zimbor->GetObject());
      loop.Tick(FRAME);
      zimbor = nullptr;
    }
    lane += 10.0f;
    named.clear();
    ClearRecords();
  }

  glm::vec3 ZimborPosition() const { return zimbor->GetTransform().GetPosition(); }
  int Reported(ZimborTextEvent textEvent) const { return Sink().CountReported(textEvent); }

  AudioController* audio = nullptr;
  Zimbor* zimbor = nullptr;
  std::vector<std::string> rules;
  // What the board and Zimbor report for comments, heard as the main content hears it.
  CommentarySink& _sink = CommentarySink::ListenOn(scene);
  std::map<std::string, RuleTile*> named;
  float lane = 0.0f;
};

// ---- A roll alone ----

TEST_F(ZimborMovementTest, AloneZimborRollsOnlyOntoASurfaceAsHighAsItsOwn) {
  enum class Report { None, Wall, Edge };
  const struct {
    const char* what;
    bool neighbor = true;
    int neighborBase = 0;
    int neighborHeight = 1;
    int neighborTools = 0;
    int startBase = 0;
    int startTools = 0;
    bool fenceOnStart = false;     // towards the neighbour
    bool fenceOnNeighbor = false;  // towards Zimbor
    std::function<void(RuleTile&)> tweak{};
    bool rolls = false;
    Report report = Report::None;
  } cases[] = {
      {.what = "same height", .rolls = true},
      {.what = "one layer higher", .neighborHeight = 2, .report = Report::Wall},
      {.what = "higher by a tool on it", .neighborTools = 1, .report = Report::Wall},
      {.what = "one layer lower", .neighborBase = -1, .report = Report::Edge},
      {.what = "no tile", .neighbor = false, .report = Report::Edge},
      {.what = "an empty tile that refuses",
       .tweak =
           [](RuleTile& n) {
             n.isEmptyTile = true;
             n.walkable = false;
           },
       .report = Report::Edge},
      {.what = "fence on Zimbor's side", .fenceOnStart = true},
      {.what = "fence on the far side", .fenceOnNeighbor = true},
      {.what = "not walkable", .tweak = [](RuleTile& n) { n.walkable = false; }},
      {.what = "a tool arriving there", .tweak = [](RuleTile& n) { n.ToolWillEnter(); }},
      // A stacked tool lifts the surface over the fence.
      {.what = "own fence under a tool",
       .startBase = -1,
       .startTools = 1,
       .fenceOnStart = true,
       .rolls = true},
      {.what = "far fence under a tool",
       .neighborBase = -1,
       .neighborTools = 1,
       .fenceOnNeighbor = true,
       .rolls = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    RuleTile& start = Add("S", 0, c.startBase, 0);
    start.fenceDirections.right = c.fenceOnStart;
    StackTools(start, c.startTools);
    RuleTile* neighbor = nullptr;
    if (c.neighbor) {
      neighbor = &Add("N", 1, c.neighborBase, 0, c.neighborHeight);
      neighbor->fenceDirections.left = c.fenceOnNeighbor;
      StackTools(*neighbor, c.neighborTools);
    }
    Start("S");
    if (c.tweak) c.tweak(*neighbor);
    log.clear();
    const glm::vec3 before = ZimborPosition();
    const glm::vec3 arrival = neighbor ? neighbor->GetZimborPosition() : before;

    Roll(TileDirection::Right);
    if (c.rolls) {
      EXPECT_EQ(zimbor->GetCurrentTile(), neighbor);
      EXPECT_EQ(ZimborPosition(), arrival);
      EXPECT_EQ(Reported(ZimborTextEvent::Move), 1);
      EXPECT_EQ(audio->GetPlayedSfx().front().clip, zimbor->moveSfx);
      continue;
    }
    // A bump moves nothing for good and tells no tile.
    EXPECT_EQ(zimbor->GetCurrentTile(), &start);
    EXPECT_EQ(ZimborPosition(), before);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(Reported(ZimborTextEvent::Move), 0);
    ASSERT_EQ(audio->GetPlayedSfx().size(), 1u);
    EXPECT_EQ(audio->GetPlayedSfx()[0].clip, zimbor->moveBlockedSfx);
    EXPECT_EQ(Reported(ZimborTextEvent::TriedMoveIntoWall), c.report == Report::Wall ? 1 : 0);
    EXPECT_EQ(Reported(ZimborTextEvent::TriedJumpOffTheEdge), c.report == Report::Edge ? 1 : 0);
  }
}

TEST_F(ZimborMovementTest, ARollAloneTellsTheTilesInOrderAndObserversOnlyOfRolls) {
  AddRows();
  Start("A");
  RecordingObserver first("first", log), second("second", log);
  zimbor->AddMoveObserver(first);
  zimbor->AddMoveObserver(second);
  T("A").onZimborLeft = [&] { log.push_back(std::string("B is ") + StateName(T("B").GetZimborState())); };

  zimbor->TryMoveInDirection(TileDirection::Right);
  EXPECT_THAT(log, ElementsAre("B.zimborWillEnter", "A.zimborWillLeave", "first.moved2", "second.moved2"));
  // Until the roll ends Zimbor still belongs to its old tile.
  EXPECT_EQ(zimbor->GetCurrentTile(), &T("A"));
  EXPECT_THAT(Sink().GetReported(), ElementsAre(ZimborTextEvent::Move));
  Finish();
  EXPECT_THAT(log, ElementsAre("B.zimborWillEnter", "A.zimborWillLeave", "first.moved2", "second.moved2",
                               "A.zimborLeft", "B is Entering", "B.zimborEntered"));
  EXPECT_EQ(zimbor->GetCurrentTile(), &T("B"));
  EXPECT_EQ(T("B").GetZimborState(), Tile::ZimborState::Present);
  EXPECT_EQ(T("A").GetZimborState(), Tile::ZimborState::NotPresent);
  EXPECT_FALSE(T("A").IsTileBlocked());
  EXPECT_TRUE(T("B").IsTileBlocked());

  // Bumps are not told; a removed observer hears nothing more.
  log.clear();
  Roll(TileDirection::Bottom);
  EXPECT_THAT(log, IsEmpty());
  zimbor->RemoveMoveObserver(first);
  Roll(TileDirection::Left);
  EXPECT_THAT(log, Contains("second.moved0"));
  EXPECT_THAT(log, Not(Contains("first.moved0")));
}

// ---- A roll with the tool ----

TEST_F(ZimborMovementTest, ARollWithTheToolReshapesThePairAndTellsTheTilesInOrder) {
  const struct {
    const char* what;
    ToolDirection sits;
    const char* restsOn;
    TileDirection move;
    std::vector<std::string> hooks;
    ToolDirection sitsAfter;
    const char* standsOn;
    const char* toolRestsOn;
    glm::vec3 zimborAt;
    glm::vec3 toolAt;
  } cases[] = {
      {"side tool, lateral roll",
       ToolDirection::Right,
       "B",
       TileDirection::Top,
       {"a.zimborWillEnter", "b.toolWillEnter", "A.zimborWillLeave", "B.toolWillLeave", "A.zimborLeft",
        "B.toolLeft", "b.toolEntered", "a is AlmostPresent", "a.zimborEntered"},
       ToolDirection::Right,
       "a",
       "b",
       {0, 1, 1},
       {1, 1, 1}},
      {"tool on top lies down beyond Zimbor",
       ToolDirection::Above,
       "",
       TileDirection::Right,
       {"B.zimborWillEnter", "C.toolWillEnter", "A.zimborWillLeave", "A.zimborLeft", "C.toolEntered",
        "B is AlmostPresent", "B.zimborEntered"},
       ToolDirection::Right,
       "B",
       "C",
       {1, 1, 0},
       {2, 1, 0}},
      {"rolling away from a side tool stands the pair up, tool on top",
       ToolDirection::Left,
       "L",
       TileDirection::Right,
       {"B.zimborWillEnter", "A.zimborWillLeave", "L.toolWillLeave", "A.zimborLeft", "L.toolLeft",
        "B.zimborEntered"},
       ToolDirection::Above,
       "B",
       "B",
       {1, 1, 0},
       {1, 2, 0}},
      {"rolling towards a side tool stands the pair up beyond it, tool below",
       ToolDirection::Right,
       "B",
       TileDirection::Right,
       {"C.zimborWillEnter", "C.toolWillEnter", "A.zimborWillLeave", "B.toolWillLeave", "A.zimborLeft",
        "B.toolLeft", "C.toolEntered", "C is AlmostPresent", "C.zimborEntered"},
       ToolDirection::Below,
       "C",
       "C",
       {2, 2, 0},
       {2, 1, 0}},
      {"tool below tips: the tool lands next, Zimbor beyond it",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {"C.zimborWillEnter", "B.toolWillEnter", "A.zimborWillLeave", "A.toolWillLeave", "A.zimborLeft",
        "A.toolLeft", "B.toolEntered", "C is AlmostPresent", "C.zimborEntered"},
       ToolDirection::Left,
       "C",
       "B",
       {2, 1, 0},
       {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    AddRows();
    Start("A");
    Tool& tool = GiveTool(c.sits, c.restsOn);
    // Where Zimbor's destination stands when the tool's new tile hears the tool arrive.
    RuleTile& standsOn = T(c.standsOn);
    for (auto& [name, tile] : named) {
      tile->onToolEntered = [&](ProbeTile&) {
        log.push_back(standsOn.name + " is " + StateName(standsOn.GetZimborState()));
      };
    }
    Tile* const restedOn = zimbor->GetTileBelowTool();

    zimbor->TryMoveInDirection(c.move);
    // Nothing of Zimbor's own changes before the roll ends.
    EXPECT_EQ(zimbor->GetCurrentTile(), &T("A"));
    EXPECT_EQ(zimbor->GetToolDirection(), c.sits);
    EXPECT_EQ(zimbor->GetTileBelowTool(), restedOn);
    Finish();

    EXPECT_EQ(log, c.hooks);
    EXPECT_EQ(zimbor->GetTool(), &tool);
    EXPECT_EQ(zimbor->GetToolDirection(), c.sitsAfter);
    EXPECT_EQ(zimbor->GetCurrentTile(), &standsOn);
    EXPECT_EQ(zimbor->GetTileBelowTool(), &T(c.toolRestsOn));
    EXPECT_EQ(ZimborPosition(), c.zimborAt + glm::vec3(0, 0, lane));
    EXPECT_EQ(tool.GetTransform().GetPosition(), c.toolAt + glm::vec3(0, 0, lane));
    // A tool on top rests on no tile's account.
    const bool onTop = c.sitsAfter == ToolDirection::Above;
    EXPECT_EQ(T(c.toolRestsOn).GetZimborTool(), onTop ? nullptr : &tool);
    EXPECT_EQ(Reported(ZimborTextEvent::Move), 1);
    EXPECT_EQ(Reported(ZimborTextEvent::ToolTaken), 0);
  }
}

TEST_F(ZimborMovementTest, TheMoveWithTheToolAsksItsTestsInOrderAndFallsBackToLeavingTheToolThenABump) {
  enum class Outcome { WithTool, LeftTool, Bump };
  const struct {
    const char* what;
    ToolDirection sits;
    const char* restsOn;
    TileDirection move;
    std::map<std::string, int> heights;
    std::set<std::string> missing;
    std::function<void(ZimborMovementTest&)> tweak;
    std::vector<std::string> asked;
    Outcome outcome;
    const char* standsOn;  // after the move
  } cases[] = {
      // Tool below, rolling Right: Zimbor is headed for C, the tool for B.
      {"below: all pass",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       {},
       {"C.enter", "B.jumpOver", "B.toolEnter(1)"},
       Outcome::WithTool,
       "C"},
      {"below: 1 Zimbor's destination refuses",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("C").zimborEnters = false; },
       {"C.enter"},
       Outcome::Bump,
       "A"},
      {"below: 2 the tool's tile cannot be jumped over",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").jumpsOver = false; },
       {"C.enter", "B.jumpOver"},
       Outcome::Bump,
       "A"},
      {"below: 2 the tool's tile has a fence where Zimbor passes over",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").fenceDirections.right = true; },
       {"C.enter", "B.jumpOver"},
       Outcome::Bump,
       "A"},
      {"below: 3 the tool's tile has a fence where the tool comes in",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").fenceDirections.left = true; },
       {"C.enter", "B.jumpOver"},
       Outcome::Bump,
       "A"},
      {"below: 3 the tool's tile refuses the tool",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").toolEnters = false; },
       {"C.enter", "B.jumpOver", "B.toolEnter(1)"},
       Outcome::Bump,
       "A"},
      // The tool cannot climb onto B; Zimbor steps off it onto B, at its own height.
      {"below: 3 the tool's tile is higher, so Zimbor steps off the tool",
       ToolDirection::Below,
       "",
       TileDirection::Right,
       {{"B", 2}, {"C", 2}},
       {},
       {},
       {"C.enter", "B.jumpOver", "B.enter"},
       Outcome::LeftTool,
       "B"},
      // Tool on top, rolling Right: Zimbor is headed for B, the tool for C.
      {"on top: 4 comes after 3, and a tool on top is never left",
       ToolDirection::Above,
       "",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").fenceDirections.right = true; },
       {"B.enter", "C.toolEnter(1)"},
       Outcome::Bump,
       "A"},
      {"on top: 3 the tool does not climb a higher tile",
       ToolDirection::Above,
       "",
       TileDirection::Right,
       {{"C", 2}},
       {},
       {},
       {"B.enter"},
       Outcome::Bump,
       "A"},
      {"on top: 3 the tool may swing out over nothing",
       ToolDirection::Above,
       "",
       TileDirection::Right,
       {},
       {"C"},
       {},
       {"B.enter"},
       Outcome::WithTool,
       "B"},
      // Side tool on B, rolling Top: Zimbor is headed for a, the tool for b.
      {"lateral: 5 a fence on Zimbor's new tile towards the tool",
       ToolDirection::Right,
       "B",
       TileDirection::Top,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("a").fenceDirections.right = true; },
       {"a.enter", "b.toolEnter(1)", "a.enter"},
       Outcome::LeftTool,
       "a"},
      {"lateral: 5 a fence on the tool's new tile towards Zimbor",
       ToolDirection::Right,
       "B",
       TileDirection::Top,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("b").fenceDirections.left = true; },
       {"a.enter", "b.toolEnter(1)", "a.enter"},
       Outcome::LeftTool,
       "a"},
      // Side tool on B, rolling Right onto C; leaving it would put Zimbor into its own tool's cell.
      {"towards the tool: 1 passes on that the tool will be below",
       ToolDirection::Right,
       "B",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("C").zimborEnters = false; },
       {"C.enterWithToolBelow"},
       Outcome::Bump,
       "A"},
      {"towards the tool: 2 the tool's tile cannot be jumped over",
       ToolDirection::Right,
       "B",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").jumpsOver = false; },
       {"C.enterWithToolBelow", "B.jumpOver"},
       Outcome::Bump,
       "A"},
      // Side tool on L, rolling Right: the pair would stand up on B.
      {"away from the tool: 3 refused, so the tool stays behind",
       ToolDirection::Left,
       "L",
       TileDirection::Right,
       {},
       {},
       [](ZimborMovementTest& t) { t.T("B").toolEnters = false; },
       {"B.enter", "B.toolEnter(1)", "B.enter"},
       Outcome::LeftTool,
       "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    AddRows(c.heights, c.missing);
    Start("A");
    Tool& tool = GiveTool(c.sits, c.restsOn);
    Tile* const restedOn = zimbor->GetTileBelowTool();
    if (c.tweak) c.tweak(*this);
    log.clear();

    Roll(c.move);
    EXPECT_EQ(rules, c.asked);
    EXPECT_EQ(zimbor->GetCurrentTile(), &T(c.standsOn));
    switch (c.outcome) {
      case Outcome::WithTool:
        EXPECT_EQ(zimbor->GetTool(), &tool);
        EXPECT_EQ(Reported(ZimborTextEvent::Move), 1);
        break;
      case Outcome::LeftTool:
        EXPECT_FALSE(zimbor->HasTool());
        EXPECT_THAT(restedOn->GetOwnedTools(), ElementsAre(&tool));
        EXPECT_THAT(Sink().GetReported(), ElementsAre(ZimborTextEvent::ToolGiven, ZimborTextEvent::Move,
                                                      ZimborTextEvent::NearEdge));
        break;
      case Outcome::Bump:
        EXPECT_EQ(zimbor->GetTool(), &tool);
        EXPECT_EQ(zimbor->GetToolDirection(), c.sits);
        EXPECT_THAT(log, IsEmpty());
        break;
    }
  }
}

TEST_F(ZimborMovementTest, AToolHangingOverNothingFollowsLateralRollsButCannotBeLeft) {
  AddRows({}, {"B", "b"});
  Start("A");
  Tool& tool = GiveTool(ToolDirection::Right);
  Roll(TileDirection::Top);
  EXPECT_EQ(zimbor->GetCurrentTile(), &T("a"));
  EXPECT_EQ(zimbor->GetTileBelowTool(), nullptr);
  EXPECT_EQ(tool.GetTransform().GetPosition(), glm::vec3(1, 1, 1));
  // Towards the tool the pair would need the tool's tile; leaving it there is impossible too.
  log.clear();
  Roll(TileDirection::Right);
  EXPECT_EQ(zimbor->GetCurrentTile(), &T("a"));
  EXPECT_EQ(zimbor->GetTool(), &tool);
  EXPECT_THAT(log, IsEmpty());
}

// ---- Taking tools ----

TEST_F(ZimborMovementTest, AfterARollAloneZimborTakesTheToolInFrontOrElseTheOneBelow) {
  const struct {
    const char* what;
    std::map<std::string, int> heights;
    int toolsOnB = 0;
    int toolsOnC = 0;
    std::function<void(ZimborMovementTest&)> tweak;
    const char* takenFrom;  // "" for none
    ToolDirection sits = ToolDirection::Right;
  } cases[] = {
      {"in front, at Zimbor's height", {}, 0, 1, {}, "C"},
      {"a fence on Zimbor's new tile towards it",
       {},
       0,
       1,
       [](ZimborMovementTest& t) { t.T("B").fenceDirections.right = true; },
       ""},
      {"a fence on the tool's single-tool tile",
       {},
       0,
       1,
       [](ZimborMovementTest& t) { t.T("C").fenceDirections.left = true; },
       ""},
      // Only the tool taken is ignored: the one under it still lifts the surface over the fence.
      {"a fence on a tile of two tools",
       {{"A", 2}, {"B", 2}},
       0,
       2,
       [](ZimborMovementTest& t) { t.T("C").fenceDirections.left = true; },
       "C"},
      {"a tool below Zimbor's height is not in front", {{"A", 2}, {"B", 2}}, 0, 1, {}, ""},
      {"the new tile does not let Zimbor grab",
       {},
       0,
       1,
       [](ZimborMovementTest& t) { t.T("B").grabs = false; },
       ""},
      {"the tool is not ready",
       {},
       0,
       1,
       [](ZimborMovementTest& t) { t.T("C").GetOwnedTools().back()->SetIsReady(false); },
       ""},
      {"below: Zimbor rolled onto the top of a tool", {{"A", 2}}, 1, 0, {}, "B", ToolDirection::Below},
      {"in front is preferred to below", {{"A", 2}}, 1, 2, {}, "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    AddRows(c.heights);
    StackTools(T("B"), c.toolsOnB);
    StackTools(T("C"), c.toolsOnC);
    Start("A");
    if (c.tweak) c.tweak(*this);
    const std::string from = c.takenFrom;
    Tool* expected = from.empty() ? nullptr : T(from).GetOwnedTools().back();
    const std::size_t toolsBefore = from.empty() ? 0 : T(from).GetOwnedTools().size();
    zimbor->toolTakenSfx = std::make_shared<engine::audio::AudioClip>();
    log.clear();

    Roll(TileDirection::Right);
    ASSERT_EQ(zimbor->GetCurrentTile(), &T("B"));
    EXPECT_EQ(zimbor->GetTool(), expected);
    EXPECT_EQ(Reported(ZimborTextEvent::ToolTaken), expected ? 1 : 0);
    if (!expected) continue;
    EXPECT_EQ(zimbor->GetToolDirection(), c.sits);
    EXPECT_EQ(zimbor->GetTileBelowTool(), &T(from));
    EXPECT_EQ(T(from).GetZimborTool(), expected);
    EXPECT_EQ(T(from).GetOwnedTools().size(), toolsBefore - 1);
    EXPECT_TRUE(expected->GetActivityToggler()->IsSecondActive());
    EXPECT_EQ(audio->GetPlayedSfx().back().clip, zimbor->toolTakenSfx);
    // Taking hands the tool over quietly: only Zimbor's arrival is heard.
    EXPECT_THAT(log,
                ElementsAre("B.zimborWillEnter", "A.zimborWillLeave", "A.zimborLeft", "B.zimborEntered"));
  }
}

TEST_F(ZimborMovementTest, NoToolIsTakenAtTheEndOfARollMadeWithATool) {
  AddRows();
  StackTools(T("C"), 1);
  Start("A");
  Tool& carried = GiveTool(ToolDirection::Left, "L");
  // Standing up on B with the tool on top, Zimbor faces C's tool at its own height.
  Roll(TileDirection::Right);
  EXPECT_EQ(zimbor->GetTool(), &carried);
  EXPECT_EQ(zimbor->GetToolDirection(), ToolDirection::Above);
  EXPECT_EQ(T("C").GetOwnedTools().size(), 1u);
  EXPECT_EQ(Reported(ZimborTextEvent::ToolTaken), 0);
}

// ---- What Zimbor comments on, and idling ----

TEST_F(ZimborMovementTest, AfterARollZimborReportsAnEdgeNearbyAndItsFaceDown) {
  // A 3 x 3 block with one more tile left of its middle row.
  for (int x = 0; x < 3; ++x)
    for (int z = 0; z < 3; ++z) Add("t" + std::to_string(x) + std::to_string(z), x, 0, z);
  Add("W", -1, 0, 1);
  Start("W");
  Roll(TileDirection::Right);  // the middle of the block's left side: W is still beside it
  EXPECT_EQ(Reported(ZimborTextEvent::NearEdge), 0);
  Roll(TileDirection::Right);  // the centre
  EXPECT_EQ(Reported(ZimborTextEvent::NearEdge), 0);
  EXPECT_EQ(Reported(ZimborTextEvent::FaceDown), 1);  // two quarter turns
  Roll(TileDirection::Right);                         // the right edge
  EXPECT_EQ(Reported(ZimborTextEvent::NearEdge), 1);
  EXPECT_EQ(Reported(ZimborTextEvent::FaceDown), 1);
}

TEST_F(ZimborMovementTest, IdleReportsComeAfterTheFirstAndThenTheRepeatedDelayAndRestartWithEveryMove) {
  AddRows();
  Start("A");
  zimbor->OnLevelStart();
  EXPECT_THAT(Sink().GetReported(), ElementsAre(ZimborTextEvent::LevelStarted));
  loop.RunSeconds(3.9f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::FirstIdle), 0);
  loop.RunSeconds(0.2f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::FirstIdle), 1);
  loop.RunSeconds(8.0f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::RepeatedIdle), 1);

  // A bump restarts the timer: the next report is a first one again, 4 s after the bump.
  Roll(TileDirection::Bottom);
  loop.RunSeconds(3.9f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::FirstIdle), 1);
  loop.RunSeconds(0.2f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::FirstIdle), 2);

  // Blocked texts stop the timer; unblocking restarts it.
  zimbor->BlockTexts();
  EXPECT_TRUE(Sink().AreTextsBlocked());
  loop.RunSeconds(20.0f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::RepeatedIdle), 1);
  zimbor->UnblockTexts();
  EXPECT_FALSE(Sink().AreTextsBlocked());
  loop.RunSeconds(4.1f, FRAME);
  EXPECT_EQ(Reported(ZimborTextEvent::FirstIdle), 3);
}

// ---- Continued movement and the end of a level ----

class HeldKeyTest : public ZimborMovementTest {
 protected:
  HeldKeyTest() { input.SetKeyboardEnabled(true); }

  void Tick() {
    input.BeginFrame();
    loop.Tick(FRAME);
  }

  engine::input::Input input;
};

TEST_F(HeldKeyTest, AHeldMoveChainsRollsWithoutAFrameBetweenThemAndBumpsAtTheEnd) {
  AddRows();
  Start("A");
  input.PressKey(engine::input::Key::RightArrow);
  Tick();
  ASSERT_TRUE(zimbor->IsAnimating());
  // A request while rolling is ignored.
  zimbor->TryMoveInDirection(TileDirection::Top);
  EXPECT_THAT(log, ElementsAre("B.zimborWillEnter", "A.zimborWillLeave"));
  for (int frames = 0; zimbor->GetCurrentTile() != &T("D") && frames < 300; ++frames) {
    Tick();
    EXPECT_TRUE(zimbor->IsAnimating()) << "frame " << frames;
  }
  // Each next roll is committed inside the end of the one before.
  EXPECT_THAT(log, ElementsAre("B.zimborWillEnter", "A.zimborWillLeave", "A.zimborLeft", "B.zimborEntered",
                               "C.zimborWillEnter", "B.zimborWillLeave", "B.zimborLeft", "C.zimborEntered",
                               "D.zimborWillEnter", "C.zimborWillLeave", "C.zimborLeft", "D.zimborEntered"));
  // Past the last tile the held move bumps.
  EXPECT_TRUE(zimbor->IsAnimating());
  EXPECT_EQ(Reported(ZimborTextEvent::TriedJumpOffTheEdge), 1);

  input.ReleaseKey(engine::input::Key::RightArrow);
  for (int i = 0; i < 120; ++i) Tick();
  EXPECT_EQ(zimbor->GetCurrentTile(), &T("D"));
  EXPECT_FALSE(zimbor->IsAnimating());
}

TEST_F(HeldKeyTest, ARollThatCompletesTheLevelSaysNothingAboutEdgesOrFaceAndDoesNotRollOn) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent ending" : "ending");
    NextCase();
    AddRows();
    Start("A");
    T("B").onZimborEntered = [this, silent] { zimbor->OnLevelCompleted(silent); };
    input.PressKey(engine::input::Key::RightArrow);
    for (int i = 0; i < 60; ++i) Tick();
    input.ReleaseKey(engine::input::Key::RightArrow);
    Tick();
    EXPECT_EQ(zimbor->GetCurrentTile(), &T("B"));
    EXPECT_FALSE(zimbor->IsAnimating());
    EXPECT_TRUE(zimbor->IsLevelCompleted());
    EXPECT_TRUE(zimbor->IsMovementBlocked());
    // B lies at the board's edge, and two more rolls would turn the face down: neither is reported.
    if (silent) {
      EXPECT_THAT(Sink().GetReported(), ElementsAre(ZimborTextEvent::Move));
    } else {
      EXPECT_THAT(Sink().GetReported(), ElementsAre(ZimborTextEvent::Move, ZimborTextEvent::LevelCompleted));
    }
  }
}

TEST_F(HeldKeyTest, NoMoveIsAcceptedWhileMovementIsBlockedOrTheTileHoldsZimbor) {
  const struct {
    const char* what;
    std::function<void(ZimborMovementTest&)> block;
  } cases[] = {
      {"blocked until the level lets Zimbor move", [](ZimborMovementTest& t) { t.zimbor->BlockMovement(); }},
      {"switching levels", [](ZimborMovementTest& t) { t.zimbor->OnSwitchingLevel(); }},
      {"level completed", [](ZimborMovementTest& t) { t.zimbor->OnLevelCompleted(true); }},
      {"the tile holds Zimbor", [](ZimborMovementTest& t) { t.T("A").LockZimborMovement(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    AddRows();
    Start("A");
    c.block(*this);
    EXPECT_FALSE(zimbor->CanMove());
    zimbor->TryMoveInDirection(TileDirection::Right);
    // A key held meanwhile is not even read while movement is blocked.
    input.PressKey(engine::input::Key::RightArrow);
    for (int i = 0; i < 30; ++i) Tick();
    input.ReleaseKey(engine::input::Key::RightArrow);
    Tick();
    EXPECT_FALSE(zimbor->IsAnimating());
    EXPECT_EQ(zimbor->GetCurrentTile(), &T("A"));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(audio->GetPlayedSfx(), IsEmpty());
  }
}

}  // namespace
}  // namespace game::player
