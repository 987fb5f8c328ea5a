// Every kind with a class plugs in whole: a factory that makes its class, a look, its sounds (or a word
// that it plays none), its part of the solver's state (or a word that it has none) and, with a state,
// the board report's words for it. A kind that forgets one fails here by name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/board/tile.h"
#include "game/flow/tile_kind_registry.h"

namespace game::kinds::testing {
namespace {

using flow::TileKind;
using flow::TileKindRegistry;

// What the kind has not said about itself.
std::vector<std::string> Lacks(const TileKind& kind) {
  std::vector<std::string> missing;
  if (!kind.look) missing.push_back("a look");
  if (!kind.sounds && !kind.silent) missing.push_back("sounds (or silent)");
  if (kind.sounds && kind.silent) missing.push_back("one word on sounds: it has them and is silent");
  if (!kind.hasSolverState && !kind.stateless) missing.push_back("a solver state (or stateless)");
  if (kind.hasSolverState && kind.stateless)
    missing.push_back("one word on state: it has one and is stateless");
  if (kind.hasSolverState && !kind.report) missing.push_back("a board report of its state");
  return missing;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

std::vector<std::string> KindsWithClasses() {
  std::vector<std::string> names;
  for (const auto& kind : TileKindRegistry::Game().GetKinds()) {
    if (!kind->placeholder) names.push_back(kind->name);
  }
  return names;
}

class KindPlugInTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KindPlugInTest, PlugsInWhole) {
  const TileKindRegistry& registry = TileKindRegistry::Game();
  const TileKind* kind = registry.Find(GetParam());
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(Join(Lacks(*kind)), "") << kind->name << " lacks these";

  // The factory makes the kind's own class, so its look, sounds and fields find its tiles.
  engine::scene::Scene scene;
  engine::scene::Object& object = scene.CreateUnit("001").CreateObject(kind->name);
  board::Tile& tile = kind->create(object);
  EXPECT_EQ(registry.KindOf(tile), kind) << kind->name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindPlugInTest, ::testing::ValuesIn(KindsWithClasses()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- The check itself ----

class QuietTile : public board::Tile {};
class StatefulTile : public board::Tile {
 public:
  std::int32_t GetSolverState() const override { return 1; }
};
class HeirOfStatefulTile : public StatefulTile {};

TEST(KindCheckTest, NamesWhatANewKindForgot) {
  TileKindRegistry registry;
  TileKind& forgetful = registry.Add<QuietTile>("QuietTile");
  EXPECT_EQ(Join(Lacks(forgetful)), "a look, sounds (or silent), a solver state (or stateless)");

  // The state is found in the class itself, or in the kind's class it inherits from.
  TileKind& stateful = registry.Add<StatefulTile>("StatefulTile");
  EXPECT_TRUE(stateful.hasSolverState);
  EXPECT_TRUE(registry.Add<HeirOfStatefulTile>("HeirOfStatefulTile").hasSolverState);
  EXPECT_FALSE(registry.Add<board::Tile>("Tile").hasSolverState);

  // A state the solver reads is a state the board report must name.
  EXPECT_EQ(Join(Lacks(stateful)), "a look, sounds (or silent), a board report of its state");
}

}  // namespace
}  // namespace game::kinds::testing
