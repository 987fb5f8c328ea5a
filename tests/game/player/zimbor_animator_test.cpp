// Zimbor's roll and bump: where the block turns, where it lands and how it faces, how a carried tool
// turns along, how fast the roll runs on which clock, when the step effect fires, and that a bump puts
// everything back where it was.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/player/zimbor_animator.h"
#include "tests/game/board/board_fixture.h"

namespace game::player {
namespace {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using board::Tool;
using board::testing::BoardFixture;
using board::testing::ProbeTile;

// A frame and a fixed step of 1/32 s and a roll of 0.25 s: every step adds exactly 1/8 of progress.
constexpr float FRAME = 1.0f / 32.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

class ZimborAnimatorTest : public BoardFixture {
 protected:
  ZimborAnimatorTest() { scene.GetClock().SetFixedDeltaTime(FRAME); }

  // Zimbor on a row of tiles along x at z = 0, standing on the tile at x = 0.
  ZimborAnimator& Setup(std::vector<float> tileXs = {-2, -1, 0, 1, 2, 3}) {
    for (float x : tileXs)
      row[static_cast<int>(x)] = &AddTile("x" + std::to_string(static_cast<int>(x)), {x, 0, 0});
    zimbor = &AddZimbor(*row[0]);
    animator = std::make_unique<ZimborAnimator>(*zimbor);
    animator->moveSpeed = 4.0f;
    animator->SetOnPositionChanged([this](glm::vec3 position) { positions.push_back(position); });
    animator->SetOnAnimationFinished([this](TileDirection direction, Tile* destination, Tile* toolTile) {
      finished.push_back({direction, destination, toolTile});
    });
    animator->SetOnBlockedAnimationFinished([this](TileDirection direction) { bumped.push_back(direction); });
    animator->SetOnPlayStepFx([this](glm::vec3 position) { stepFx.push_back(position); });
    return *animator;
  }

  // A tool at a position, carried by Zimbor and resting on `restsOn` (none: over empty space).
  Tool& GiveTool(glm::vec3 position, Tile* restsOn) {
    Tool& tool = AddTool(position);
    zimbor->GrabTool(tool, restsOn ? *restsOn : *row[0]);
    if (!restsOn) zimbor->SetTileBelowTool(nullptr);
    return tool;
  }

  // Frames until the running motion has finished (at most `limit`).
  int RunToEnd(int limit = 200) {
    int frames = 0;
    while (animator->IsAnimating() && frames < limit) {
      loop.Tick(FRAME);
      ++frames;
    }
    return frames;
  }

  glm::vec3 ZimborPosition() const { return zimbor->GetTransform().GetPosition(); }
  glm::vec3 ZimborFace(glm::vec3 local) const { return zimbor->GetTransform().GetRotation() * local; }

  struct Finished {
    TileDirection direction;
    Tile* destination;
    Tile* toolTile;
  };

  std::map<int, ProbeTile*> row;
  Zimbor* zimbor = nullptr;
  std::unique_ptr<ZimborAnimator> animator;
  std::vector<glm::vec3> positions;
  std::vector<Finished> finished;
  std::vector<TileDirection> bumped;
  std::vector<glm::vec3> stepFx;
};

TEST_F(ZimborAnimatorTest, ARollTurnsAboutTheLeadingBottomEdgeAndLandsOnTheGrid) {
  const struct {
    TileDirection direction;
    glm::vec3 topFaceAfter;    // where the face that pointed up points after the roll
    glm::vec3 frontFaceAfter;  // the same for the face that pointed to +z
  } cases[] = {
      {TileDirection::Right, {1, 0, 0}, {0, 0, 1}},
      {TileDirection::Left, {-1, 0, 0}, {0, 0, 1}},
      {TileDirection::Top, {0, 0, 1}, {0, -1, 0}},
      {TileDirection::Bottom, {0, 0, -1}, {0, 1, 0}},
  };
  Setup({0});
  Tile& start = *row[0];
  for (const auto& c : cases) {
    const std::string what = "towards " + std::to_string(static_cast<int>(c.direction));
    const glm::vec3 step = TileDirectionUtils::GetDirectionVector(c.direction);
    ProbeTile& destination = AddTile("destination", start.GetPosition() + step);
    zimbor->GetTransform().SetPosition(start.GetZimborPosition());
    zimbor->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    positions.clear();
    finished.clear();

    animator->MoveToTileWithoutTool(c.direction, &destination);
    TileDirection reported = TileDirection::Left;
    EXPECT_TRUE(animator->IsAnimatingWithDirection(reported)) << what;
    EXPECT_EQ(reported, c.direction) << what;
    // Half-way the cube is tilted about the edge it rolls over: its centre keeps its distance to it.
    loop.RunFrames(4, FRAME);
    const glm::vec3 edge = start.GetZimborPosition() + 0.5f * step - glm::vec3(0, 0.5f, 0);
    EXPECT_NEAR(glm::length(ZimborPosition() - edge), std::sqrt(0.5f), 1e-5f) << what;
    EXPECT_GT(ZimborPosition().y, start.GetZimborPosition().y + 0.1f) << what;

    EXPECT_EQ(RunToEnd(), 4) << what;
    EXPECT_EQ(ZimborPosition(), destination.GetZimborPosition()) << what;
    ExpectNear(ZimborFace({0, 1, 0}), c.topFaceAfter, what);
    ExpectNear(ZimborFace({0, 0, 1}), c.frontFaceAfter, what);
    ASSERT_EQ(finished.size(), 1u) << what;
    EXPECT_EQ(finished[0].direction, c.direction);
    EXPECT_EQ(finished[0].destination, &destination);
    EXPECT_EQ(finished[0].toolTile, nullptr);
    // One position per pose after the first (7 steps), and the final one.
    ASSERT_EQ(positions.size(), 8u) << what;
    EXPECT_EQ(positions.back(), destination.GetZimborPosition()) << what;
  }
}

TEST_F(ZimborAnimatorTest, TheFinishedHandlerMayStartTheNextRollAndTurnsAddUp) {
  Setup();
  ProbeTile& ahead = AddTile("ahead", {1, 0, 1});
  bool startedNext = false;
  animator->SetOnAnimationFinished([&](TileDirection, Tile*, Tile*) {
    if (startedNext) return;
    startedNext = true;
    EXPECT_FALSE(animator->IsAnimating());
    animator->MoveToTileWithoutTool(TileDirection::Top, &ahead);
    EXPECT_TRUE(animator->IsAnimating());
  });
  animator->MoveToTileWithoutTool(TileDirection::Right, row[1]);
  EXPECT_EQ(RunToEnd(), 16);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[1].direction, TileDirection::Top);
  EXPECT_EQ(ZimborPosition(), ahead.GetZimborPosition());
  // Rolling right put the top face to the right; rolling on towards +z keeps it there and turns the
  // leading +z face down.
  ExpectNear(ZimborFace({0, 1, 0}), {1, 0, 0}, "top face");
  ExpectNear(ZimborFace({0, 0, 1}), {0, -1, 0}, "front face");
}

TEST_F(ZimborAnimatorTest, ACarriedToolTurnsAlongAsOneBlock) {
  const struct {
    const char* name;
    glm::vec3 zimborStart;
    glm::vec3 toolStart;
    int toolRestsOn;
    TileDirection direction;
    int pivot, destination, toolTile;
    bool willToolBeBelow;
    glm::vec3 zimborEnd, toolEnd;
  } cases[] = {
      // Zimbor is nearer the pivot tile: the tool on top comes down lying one cell beyond Zimbor.
      {"above", {0, 1, 0}, {0, 2, 0}, 0, TileDirection::Right, 1, 1, 2, false, {1, 1, 0}, {2, 1, 0}},
      // The tool is nearer: it lands on the next cell and Zimbor on the cell after it.
      {"below", {0, 2, 0}, {0, 1, 0}, 0, TileDirection::Right, 1, 2, 1, false, {2, 1, 0}, {1, 1, 0}},
      // The leading side tool goes under: Zimbor ends standing on it.
      {"leading side",
       {0, 1, 0},
       {-1, 1, 0},
       -1,
       TileDirection::Left,
       -2,
       -2,
       -2,
       true,
       {-2, 2, 0},
       {-2, 1, 0}},
  };
  for (const auto& c : cases) {
    Setup();
    zimbor->GetTransform().SetPosition(c.zimborStart);
    Tool& tool = GiveTool(c.toolStart, row[c.toolRestsOn]);
    animator->MoveToTileWithTool(c.direction, row[c.pivot], row[c.destination], row[c.toolTile],
                                 c.willToolBeBelow);
    loop.RunFrames(3, FRAME);
    // Mid-roll the two cubes keep their offset in the block's own frame.
    const glm::quat turn = zimbor->GetTransform().GetRotation();
    ExpectNear(tool.GetTransform().GetPosition() - ZimborPosition(), turn * (c.toolStart - c.zimborStart),
               c.name);
    RunToEnd();
    EXPECT_EQ(ZimborPosition(), c.zimborEnd) << c.name;
    EXPECT_EQ(tool.GetTransform().GetPosition(), c.toolEnd) << c.name;
    const glm::vec3 up = zimbor->GetTransform().GetRotation() * glm::vec3(0, 1, 0);
    ExpectNear(tool.GetTransform().GetRotation() * glm::vec3(0, 1, 0), up, c.name);
    ASSERT_EQ(finished.size(), 1u) << c.name;
    EXPECT_EQ(finished[0].toolTile, row[c.toolTile]) << c.name;
    scene.Destroy(zimbor->GetObject());
    scene.Destroy(tool.GetObject());
    for (auto& [x, tile] : row) scene.Destroy(tile->GetObject());
    loop.Tick(FRAME);
    tiles.clear();
    finished.clear();
  }
}

TEST_F(ZimborAnimatorTest, TheRollPaysRealFrameTimeAtEachFixedStep) {
  const struct {
    float timeScale;
    float frame;
    int frames;
  } cases[] = {
      {1.0f, FRAME, 8},     {0.5f, FRAME, 16},  // a fixed step every other frame
      {2.0f, FRAME, 4},      // two fixed steps a frame, each paid with the whole frame's real time
      {1.0f, 2 * FRAME, 2},  // the same with long frames: not the fixed step's length
      {0.0f, FRAME, 200},    // paused: no fixed steps, the cube waits mid-air
  };
  Setup();
  for (const auto& c : cases) {
    scene.GetClock().SetTimeScale(c.timeScale);
    zimbor->GetTransform().SetPosition(row[0]->GetZimborPosition());
    animator->MoveToTileWithoutTool(TileDirection::Right, row[1]);
    int frames = 0;
    for (; animator->IsAnimating() && frames < 200; ++frames) loop.Tick(c.frame);
    EXPECT_EQ(frames, c.frames) << c.timeScale << " " << c.frame;
    if (c.timeScale == 0.0f) {
      EXPECT_TRUE(animator->IsAnimating());
      scene.GetClock().SetTimeScale(1.0f);
      RunToEnd();
    }
    EXPECT_EQ(ZimborPosition(), row[1]->GetZimborPosition()) << c.timeScale;
  }
}

TEST_F(ZimborAnimatorTest, TheStepEffectFiresOnceWhenTheRawProgressReachesItsPoint) {
  const struct {
    float point;
    int frame;  // the frame whose pose fires it; 0 is the start call, -1 never
  } cases[] = {{0.0f, 0}, {0.5f, 4}, {0.51f, 5}, {1.0f, -1}, {1.5f, -1}};
  Setup();
  for (const auto& c : cases) {
    animator->stepFxProgressPoint = c.point;
    zimbor->GetTransform().SetPosition(row[0]->GetZimborPosition());
    stepFx.clear();
    int firedIn = -1;
    animator->MoveToTileWithoutTool(TileDirection::Right, row[1]);
    if (!stepFx.empty()) firedIn = 0;
    for (int frame = 1; animator->IsAnimating() && frame < 100; ++frame) {
      loop.Tick(FRAME);
      if (firedIn < 0 && !stepFx.empty()) firedIn = frame;
    }
    EXPECT_EQ(firedIn, c.frame) << c.point;
    if (c.frame < 0) continue;
    ASSERT_EQ(stepFx.size(), 1u) << c.point;
    // The centre of the destination's top face.
    EXPECT_EQ(stepFx[0], row[1]->GetZimborPosition() - glm::vec3(0, 0.5f, 0));
  }
}

TEST_F(ZimborAnimatorTest, ABumpTipsOverTheLeadingEdgeAndEndsInThePoseItStartedFrom) {
  enum class Edge { Zimbor, Tool };
  const struct {
    const char* name;
    bool hasTool;
    glm::vec3 zimborStart, toolStart;
    bool toolOverTile;  // the tile under the tool's cell holds it
    Edge edge;
  } cases[] = {
      {"alone", false, {0, 1, 0}, {}, false, Edge::Zimbor},
      {"side tool ahead", true, {0, 1, 0}, {1, 1, 0}, true, Edge::Tool},
      {"side tool behind", true, {0, 1, 0}, {-1, 1, 0}, true, Edge::Zimbor},
      {"tool below", true, {0, 2, 0}, {0, 1, 0}, true, Edge::Tool},
      {"side tool ahead over nothing", true, {0, 1, 0}, {1, 1, 0}, false, Edge::Zimbor},
  };
  for (const auto& c : cases) {
    Setup();
    animator->blockedMoveAngle = 30.0f;
    animator->blockedMoveSpeed = 2.0f;
    // A turn that does not commute with the bump's own, so the order of the two shows.
    const glm::quat startRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    zimbor->GetTransform().SetPosition(c.zimborStart);
    zimbor->GetTransform().SetRotation(startRotation);
    Tile* toolTile = c.toolOverTile ? row[static_cast<int>(c.toolStart.x)] : nullptr;
    Tool* tool = c.hasTool ? &GiveTool(c.toolStart, toolTile) : nullptr;
    const glm::vec3 turningPoint = c.edge == Edge::Tool ? c.toolStart : c.zimborStart;
    const glm::vec3 edge = turningPoint + glm::vec3(0.5f, -0.5f, 0);

    animator->BlockedMoveAnimation(TileDirection::Right);
    loop.RunFrames(8, FRAME);
    // Every pose of the bump is the start pose turned about that edge.
    const glm::quat turn = zimbor->GetTransform().GetRotation() * glm::inverse(startRotation);
    EXPECT_GT(glm::angle(turn), glm::radians(5.0f)) << c.name;
    ExpectNear(ZimborPosition(), edge + turn * (c.zimborStart - edge), c.name);
    if (tool) ExpectNear(tool->GetTransform().GetPosition(), edge + turn * (c.toolStart - edge), c.name);

    RunToEnd();
    EXPECT_EQ(ZimborPosition(), c.zimborStart) << c.name;
    ExpectNear(ZimborFace({1, 0, 0}), startRotation * glm::vec3(1, 0, 0), c.name);
    ExpectNear(ZimborFace({0, 1, 0}), startRotation * glm::vec3(0, 1, 0), c.name);
    if (tool) {
      EXPECT_EQ(tool->GetTransform().GetPosition(), c.toolStart) << c.name;
      ExpectNear(tool->GetTransform().GetRotation() * glm::vec3(0, 1, 0), {0, 1, 0}, c.name);
    }
    EXPECT_EQ(bumped, std::vector<TileDirection>{TileDirection::Right}) << c.name;
    // A bump moves nothing for good: no position reports and no step effect.
    EXPECT_TRUE(positions.empty()) << c.name;
    EXPECT_TRUE(stepFx.empty()) << c.name;
    scene.Destroy(zimbor->GetObject());
    if (tool) scene.Destroy(tool->GetObject());
    for (auto& [x, tile] : row) scene.Destroy(tile->GetObject());
    loop.Tick(FRAME);
    tiles.clear();
    bumped.clear();
  }
}

TEST(ZimborAnimatorCurveTest, TheBumpRisesOverTwoThirdsAndFallsBackOverTheLastThird) {
  EXPECT_FLOAT_EQ(ZimborAnimator::BLOCKED_MOVE_ANIMATION_RAISE_MULT, 1.5f);
  EXPECT_NEAR(ZimborAnimator::BLOCKED_MOVE_ANIMATION_FALL_MULT, 3.0f, 1e-6f);
  const struct {
    float progress, turn;
  } cases[] = {
      {0.0f, 0.0f}, {1.0f / 3.0f, 0.35355339f}, {0.6666666f, 1.0f}, {5.0f / 6.0f, 0.64644661f}, {1.0f, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(ZimborAnimator::GetBlockedMoveAnimationProgress(c.progress), c.turn, 1e-5f) << c.progress;
  }
}

}  // namespace
}  // namespace game::player
