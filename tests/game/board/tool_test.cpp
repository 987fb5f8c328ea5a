// Tool blocks: the shared material pair per colour, the glow, recolouring, levels, readiness, the
// destroyed-tool observers and impostors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "game/animation/activity_shader_toggler.h"
#include "tests/game/board/board_fixture.h"

namespace game::board::testing {
namespace {

using engine::render::Material;
using engine::render::MeshRenderer;
using ::testing::ElementsAre;

// Builds tools on the board fixture's scene and checks what they show and report after being lit,
// recoloured, stacked, copied or asked to notify. AddRenderedTool gives a tool its own material
// and then runs Setup, after which the tool is drawn with its colour's shared material instead.
// The pairs belong to the scene, so the order in which a test adds its tools decides whose look a
// colour takes. Changes of the glow need the loop to run before the drawn material can be
// compared.
class ToolTest : public BoardFixture {
 protected:
  // The look and the colour must both be in place before Setup, because the first tool of a colour
  // passes its look on to the shared pair.
  Tool& AddRenderedTool(glm::vec3 position, ToolColor color, const glm::vec4& look) {
    engine::scene::Object& object = unit.CreateObject("tool");
    object.transform.SetPosition(position);
    auto material = std::make_shared<Material>("tool look");
    material->SetColor("_Color", look);
    object.AddBehaviour<MeshRenderer>().SetSharedMaterial(material);
    Tool& tool = object.AddBehaviour<Tool>();
    tool.toolColor = color;
    AttachToolCollider(tool);
    tool.Setup();
    return tool;
  }
  // Comparing the returned pointers tests identity, so an equal copy of a material would not pass
  // as the shared one.
  static const std::shared_ptr<Material>& DrawnWith(const Tool& tool) {
    return tool.GetObject().GetBehaviour<MeshRenderer>()->GetSharedMaterial();
  }
  // The half second of loop time lets the glow finish switching before a test looks at the
  // material.
  void Light(Tool& tool) {
    tool.ActivateTool();
    loop.RunSeconds(0.5f);
  }
};

TEST_F(ToolTest, TheFirstToolOfAColourDefinesThePairThatAllOfThatColourRestOn) {
  const glm::vec4 firstRed{1, 0, 0, 1};
  Tool& red = AddRenderedTool({0, 1, 0}, ToolColor::Red, firstRed);
  // Its darker red differs from firstRed on purpose: if a later tool could redefine the pair, the
  // colour checks below would fail.
  Tool& otherRed = AddRenderedTool({1, 1, 0}, ToolColor::Red, {0.5f, 0.1f, 0.1f, 1});
  Tool& blue = AddRenderedTool({2, 1, 0}, ToolColor::Blue, {0, 0, 1, 1});

  const StaticMaterials* reds = Tool::GetSharedMaterials(scene, ToolColor::Red);
  // Stops the test here on null, since the following lines dereference the pair.
  ASSERT_NE(reds, nullptr);
  EXPECT_EQ(reds->offMaterial->GetColor("_Color"), firstRed);
  EXPECT_EQ(reds->onMaterial->GetColor("_Color"), firstRed);
  EXPECT_EQ(reds->offMaterial->GetFloat("_Activity"), 0.0f);
  EXPECT_EQ(reds->onMaterial->GetFloat("_Activity"), 1.0f);
  // Every tool starts unlit, on its colour's shared off material.
  EXPECT_EQ(DrawnWith(red), reds->offMaterial);
  EXPECT_EQ(DrawnWith(otherRed), reds->offMaterial);
  EXPECT_EQ(DrawnWith(blue), Tool::GetSharedMaterials(scene, ToolColor::Blue)->offMaterial);
  EXPECT_NE(Tool::GetSharedMaterials(scene, ToolColor::Blue), reds);
  EXPECT_EQ(Tool::GetSharedMaterials(scene, ToolColor::Any), nullptr);
}

TEST_F(ToolTest, TheGlowTurnsOnAndOffOnTheSharedPair) {
  Tool& tool = AddRenderedTool({0, 1, 0}, ToolColor::Red, {1, 0, 0, 1});
  const StaticMaterials* reds = Tool::GetSharedMaterials(scene, ToolColor::Red);
  Light(tool);
  EXPECT_TRUE(tool.GetActivityToggler()->IsSecondActive());
  EXPECT_EQ(DrawnWith(tool), reds->onMaterial);
  tool.DeactivateTool();
  loop.RunSeconds(0.5f);
  EXPECT_EQ(DrawnWith(tool), reds->offMaterial);
}

TEST_F(ToolTest, RecolouringForcesTheGlowOffOnlyWhenTheColourChanges) {
  const struct {
    ToolColor from;
    ToolColor to;
    bool staysLit;
  } cases[] = {{ToolColor::Red, ToolColor::Blue, false},
               {ToolColor::Blue, ToolColor::Red, false},
               {ToolColor::Red, ToolColor::Red, true}};
  // The samples come first so that they define the red and blue pairs; otherwise the white tools
  // in the loop would.
  const Tool& redSample = AddRenderedTool({0, 1, 10}, ToolColor::Red, {1, 0, 0, 1});
  const Tool& blueSample = AddRenderedTool({1, 1, 10}, ToolColor::Blue, {0, 0, 1, 1});
  float x = 0;
  for (const auto& c : cases) {
    Tool& tool = AddRenderedTool({x++, 1, 0}, c.from, {1, 1, 1, 1});
    Light(tool);
    // In the third case red meets red, so the glow lit just before must survive the copying.
    tool.FetchPropertiesFromTool(c.to == ToolColor::Red ? redSample : blueSample);
    loop.RunSeconds(0.5f);
    const StaticMaterials* pair = Tool::GetSharedMaterials(scene, c.to);
    EXPECT_EQ(tool.toolColor, c.to);
    EXPECT_EQ(tool.GetActivityToggler()->IsSecondActive(), c.staysLit);
    EXPECT_EQ(DrawnWith(tool), c.staysLit ? pair->onMaterial : pair->offMaterial);
    // Lit again, the recoloured tool glows with its new colour's pair.
    Light(tool);
    EXPECT_EQ(DrawnWith(tool), pair->onMaterial);
  }
}

TEST_F(ToolTest, AToolRestsOnTheLayerBelowIt) {
  const struct {
    float y;
    // The expected values follow floor(y) - 1: 3.4 gives 2, and 0.5 gives -1, where cutting off
    // the fraction of -0.5 would give 0.
    int effectiveLevel;
  } cases[] = {{1.0f, 0}, {2.0f, 1}, {0.5f, -1}, {3.4f, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(AddTool({0, c.y, 0}).GetEffectiveTileLevel(), c.effectiveLevel) << c.y;
}

TEST_F(ToolTest, OnlyAReadyTopToolIsGivenAway) {
  ProbeTile& tile = AddTile("t", {0, 0, 0});
  EXPECT_FALSE(tile.HasToolToGive());
  std::vector<Tool*> stack = StackTools(tile, 2);
  EXPECT_TRUE(stack[1]->IsReady());
  EXPECT_TRUE(stack[1]->ShouldBeAnimatedOnUnload());
  // An unready tool lower in the stack does not block the one above it; only stack[1], the top,
  // counts here.
  stack[0]->SetIsReady(false);
  EXPECT_TRUE(tile.HasToolToGive());
  stack[1]->SetIsReady(false);
  EXPECT_FALSE(tile.HasToolToGive());
}

TEST_F(ToolTest, DestroyedToolObserversThatStillExistHearInOrder) {
  ProbeTile& first = AddTile("a", {0, 0, 0});
  ProbeTile& gone = AddTile("b", {1, 0, 0});
  ProbeTile& last = AddTile("c", {2, 0, 0});
  Tool& tool = AddTool({5, 1, 0});
  // Registered as c, b, a, the reverse of their creation, so the log can tell registration order
  // from creation order.
  tool.AddToolDestroyedObserver(last);
  tool.AddToolDestroyedObserver(gone);
  tool.AddToolDestroyedObserver(first);
  scene.Destroy(gone.GetObject());
  // The tick lets the destruction go through before the tool notifies; from here on the reference
  // gone must not be used.
  loop.Tick(1.0f / 60.0f);
  // Drops whatever was logged so far, leaving only the notifications to compare.
  log.clear();
  tool.NotifyToolDestroyedObservers();
  EXPECT_THAT(log, ElementsAre("c.toolDestroyed", "a.toolDestroyed"));
}

TEST_F(ToolTest, AnImpostorLooksLikeTheToolAndBelongsToTheLevelButIsNoTool) {
  Tool& tool = AddRenderedTool({3, 1, 2}, ToolColor::Blue, {0, 0, 1, 1});
  engine::scene::Object& impostor = tool.CreateImpostor();
  EXPECT_EQ(&impostor.GetUnit(), &unit);
  EXPECT_EQ(impostor.transform.GetPosition(), glm::vec3(3, 1, 2));
  EXPECT_EQ(impostor.GetBehaviour<Tool>(), nullptr);
  ASSERT_NE(impostor.GetBehaviour<MeshRenderer>(), nullptr);
  // The impostor shares the very material the unlit tool is drawn with, not a copy of it.
  EXPECT_EQ(impostor.GetBehaviour<MeshRenderer>()->GetSharedMaterial(), DrawnWith(tool));
}

}  // namespace
}  // namespace game::board::testing
