// The draw list every backend draws, seen through the null renderer: what is drawn, how it is batched,
// what it costs; and the pixels it does make (background, textured quads in software).
#include "engine/render/null/null_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "engine/render/post_process.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::render::RenderTarget;
using engine::render::null::NullRenderer;
using DrawKind = NullRenderer::DrawCall::Kind;

class NullRendererTest : public ::testing::Test {
 protected:
  void Render() { renderer.RenderFrame(board.scene, board.camera, {0, 0, 64, 64}); }

  render_test::RenderScene board;
  NullRenderer renderer;
};

TEST_F(NullRendererTest, ObjectsSharingMeshAndMaterialAreOneInstancedDrawAndOwnMaterialsDrawAlone) {
  auto stone = render_test::RenderScene::MakeMaterial("stone", glm::vec4(0.5f, 0.5f, 0.5f, 1));
  auto grass = render_test::RenderScene::MakeMaterial("grass", glm::vec4(0, 1, 0, 1));
  for (int i = 0; i < 100; ++i) board.AddBox(glm::vec3(i % 10, 0, i / 10), stone);
  for (int i = 0; i < 20; ++i) board.AddBox(glm::vec3(i, 1, 0), grass);
  // Two animating objects: each has its own copy, so each is a draw of its own.
  board.AddBox(glm::vec3(0, 2, 0), stone).GetMaterial()->SetFloat("_Activity", 0.5f);
  board.AddBox(glm::vec3(1, 2, 0), stone).GetMaterial()->SetFloat("_Activity", 0.7f);
  // Another mesh with the shared material is a batch of its own too.
  auto& cylinder = board.AddBox(glm::vec3(2, 2, 0), stone);
  cylinder.mesh = std::make_shared<const engine::render::Mesh>(engine::render::MakeCylinder(0.5f, 1.0f, 8));
  Render();

  const auto& calls = renderer.GetLastDrawCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].materialName, "stone");
  EXPECT_EQ(calls[0].instances, 100);
  EXPECT_EQ(calls[0].triangles, 1200);
  EXPECT_EQ(calls[1].materialName, "grass");
  EXPECT_EQ(calls[1].instances, 20);
  EXPECT_EQ(calls[2].instances, 1);
  EXPECT_EQ(calls[3].instances, 1);
  EXPECT_NE(calls[2].material, calls[3].material);
  EXPECT_EQ(calls[4].meshName, "Cylinder");
  const engine::render::RenderStats& stats = renderer.GetStats();
  EXPECT_EQ(stats.drawCalls, 5);
  EXPECT_EQ(stats.objects, 123);
  EXPECT_EQ(stats.triangles, 122 * 12 + static_cast<int>(cylinder.mesh->GetTriangleCount()));
}

TEST_F(NullRendererTest, OnlyVisibleRenderersOfActiveObjectsWithAMeshOnTheCamerasLayersAreDrawn) {
  auto stone = render_test::RenderScene::MakeMaterial("stone", glm::vec4(1));
  board.AddBox(glm::vec3(0), stone, "drawn");
  board.AddBox(glm::vec3(1, 0, 0), stone).visible = false;
  board.AddBox(glm::vec3(2, 0, 0), stone).SetEnabled(false);
  board.AddBox(glm::vec3(3, 0, 0), stone).mesh = nullptr;
  board.AddBox(glm::vec3(4, 0, 0), stone).GetObject().SetActive(false);
  auto& parent = board.unit.CreateObject("switched off parent");
  parent.SetActive(false);
  board.AddBox(glm::vec3(5, 0, 0), stone).GetObject().transform.SetParent(&parent.transform);
  board.AddBox(glm::vec3(6, 0, 0), stone).renderLayer = 5;
  board.AddBox(glm::vec3(7, 0, 0), nullptr, "white");
  board.camera.cullingMask = ~(1u << 5);
  Render();

  const auto& calls = renderer.GetLastDrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].instances, 1);
  EXPECT_EQ(calls[1].material, nullptr);  // no material draws plain white
  EXPECT_EQ(renderer.GetStats().objects, 2);

  // The layer comes back when the camera asks for it.
  board.camera.cullingMask = ~0u;
  Render();
  EXPECT_EQ(renderer.GetLastDrawCalls()[0].instances, 2);
}

TEST_F(NullRendererTest, BackgroundComesFirstBlendedMeshesAfterFarthestFirstThenParticles) {
  board.AddBackground(glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1));
  auto glass = render_test::RenderScene::MakeMaterial("glass", glm::vec4(1, 1, 1, 0.5f));
  // The camera looks down from y = 10: the lower box is farther.
  board.AddBox(glm::vec3(0, 3, 0), glass, "near");
  board.AddBox(glm::vec3(0, -3, 0), glass, "far");
  board.AddBox(glm::vec3(0), render_test::RenderScene::MakeMaterial("solid", glm::vec4(1)));
  auto& sparks = board.unit.CreateObject("sparks").AddBehaviour<engine::render::ParticleEmitter>();
  sparks.Emit(7);
  Render();

  const auto& calls = renderer.GetLastDrawCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, DrawKind::Background);
  EXPECT_EQ(calls[1].materialName, "solid");
  EXPECT_FALSE(calls[1].blended);
  ASSERT_TRUE(calls[2].blended);
  EXPECT_EQ(renderer.GetLastDrawList().blended[0].models[0][3].y, -3.0f);
  EXPECT_EQ(renderer.GetLastDrawList().blended[1].models[0][3].y, 3.0f);
  EXPECT_EQ(calls[4].kind, DrawKind::Particles);
  EXPECT_EQ(calls[4].instances, 7);
  EXPECT_EQ(renderer.GetStats().drawCalls, 5);
  EXPECT_EQ(renderer.GetStats().triangles, 2 + 3 * 12 + 7 * 2);
  EXPECT_EQ(renderer.GetStats().particles, 7);
}

// The image effect is the camera's own: one more draw after the scene, only while it is enabled, and
// not one that sits on some other object of the level.
TEST_F(NullRendererTest, TheCamerasImageEffectIsOneDrawAfterTheScene) {
  board.AddBox(glm::vec3(0), render_test::RenderScene::MakeMaterial("solid", glm::vec4(1)));
  const auto addEffect = [](engine::scene::Object& object) -> engine::render::PostProcess& {
    auto& effect = object.AddBehaviour<engine::render::PostProcess>();
    effect.shader = "Daybreak";
    effect.material = std::make_shared<engine::render::Material>("Daybreak");
    return effect;
  };
  addEffect(board.unit.CreateObject("elsewhere"));
  Render();
  EXPECT_EQ(renderer.GetStats().drawCalls, 1) << "an effect off the camera";

  engine::render::PostProcess& effect = addEffect(board.camera.GetObject());
  Render();
  const auto& calls = renderer.GetLastDrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].kind, DrawKind::ImageEffect);
  EXPECT_EQ(calls[1].materialName, "Daybreak");
  EXPECT_EQ(renderer.GetStats().drawCalls, 2);

  effect.SetEnabled(false);
  Render();
  EXPECT_EQ(renderer.GetStats().drawCalls, 1) << "a disabled effect";
}

TEST_F(NullRendererTest, TargetsAndTheScreenShowTheBackgroundOrTheClearColour) {
  RenderTarget target({4, 2});
  board.camera.backgroundColor = glm::vec4(0, 0, 1, 1);
  renderer.RenderToTarget(board.scene, board.camera, target);
  engine::resources::Image image = renderer.ReadPixels(&target);
  ASSERT_EQ(image.rgba.size(), 4u * 2u * 4u);
  EXPECT_EQ(image.rgba[0], 0);
  EXPECT_EQ(image.rgba[2], 255);

  board.AddBackground(glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1),
                      glm::vec4(0, 0, 0, 1));
  Render();
  image = renderer.ReadPixels(nullptr);
  ASSERT_EQ(image.width, 64);
  // Rows from the top: the first pixel is nearly the left-top colour, the last nearly the right-bottom.
  EXPECT_GT(image.rgba[0], 240);
  EXPECT_LT(image.rgba[1], 10);
  const std::size_t last = image.rgba.size() - 4;
  EXPECT_LT(image.rgba[last] + image.rgba[last + 1] + image.rgba[last + 2], 20);
}

// Two quads sharing an edge, half transparent: a pixel drawn twice would show up darker or lighter.
TEST(SoftwareQuadsTest, SharedEdgesAreDrawnOnceAndPicturesReadUprightWithTint) {
  NullRenderer renderer;
  RenderTarget target({8, 8}, false);
  renderer.ClearTarget(target, glm::vec4(0, 0, 0, 1));
  auto quad = [](float x0, float y0, float x1, float y1) {
    return engine::render::TexturedQuad{
        {{{x0, y0}, {0, 0}}, {{x1, y0}, {1, 0}}, {{x1, y1}, {1, 1}}, {{x0, y1}, {0, 1}}}};
  };
  const engine::render::TexturedQuad halves[] = {quad(0, 0, 0.5f, 1), quad(0.5f, 0, 1, 1)};
  renderer.DrawTexturedQuads(target, nullptr, glm::vec4(1, 1, 1, 0.5f), halves);
  engine::resources::Image image = renderer.ReadPixels(&target);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    ASSERT_NEAR(image.rgba[i], 128, 1) << "pixel " << i / 4;
    ASSERT_EQ(image.rgba[i + 3], 255) << "pixel " << i / 4;
  }

  // Top row red, bottom row green; drawn into the lower-left quarter, tinted half blue.
  const engine::render::Texture picture(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
  renderer.ClearTarget(target, glm::vec4(0, 0, 0, 1));
  const engine::render::TexturedQuad corner = quad(0, 0, 0.5f, 0.5f);
  renderer.DrawTexturedQuads(target, &picture, glm::vec4(1, 1, 0.5f, 1), std::span(&corner, 1));
  image = renderer.ReadPixels(&target);
  auto at = [&image](int x, int yFromTop) {
    return &image.rgba[static_cast<std::size_t>((yFromTop * 8 + x) * 4)];
  };
  EXPECT_EQ(at(0, 4)[0], 255);  // upper row of the quarter: red
  EXPECT_EQ(at(0, 7)[1], 255);  // lower row: green
  EXPECT_EQ(at(4, 7)[1], 0);    // outside the quad
  EXPECT_EQ(at(0, 0)[0], 0);
  EXPECT_EQ(renderer.GetQuadBatchCount(), 2);
}

}  // namespace
