// Render test of Zimbor's cube edges: the face texture leaves a black gap round each of its six cells,
// and only the one-pixel rim the composition draws keeps the gap from showing where the sides meet.
// Zimbor, in a full face, is drawn by the GL renderer close up on a corner and small as on a phone, once
// with the composed face and once with a copy of it whose gaps are filled by stretching every cell's
// edge outwards, as if the texture had no gaps at all: the two pictures must match. Fails under CI
// where no OpenGL ES 3.0 context can be made.
#include <gtest/gtest.h>

#ifdef ZIMBOR_HAVE_GL_RENDERER

#include <algorithm>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture_library.h"
#include "engine/resources/image.h"
#include "game/customisation/zimbor_customizations_manager.h"
#include "game/flow/level_session.h"
#include "game/player/zimbor.h"
#include "game/screens/screens_content.h"
#include "game/screens/texts_off.h"

#include "tests/support/gl_test_context.h"
#include "tests/support/picture_compare.h"

namespace {

using engine::resources::Image;
using game::customisation::CustomizationCategory;
using game::customisation::ZimborCustomizationsManager;
using game::customisation::ZimborTexture;

constexpr int SIZE = ZimborTexture::TEXTURE_SIZE;
constexpr const char* SEAMLESS_NAME = "seam-test-seamless-face";

// Along one axis, the cell a texel belongs to when every gap is split between its two neighbours, and
// the texel clamped into that cell.
int ClampIntoCell(int v) {
  const int cell = std::clamp((v - 1) / 170, 0, 2);
  const int start = static_cast<int>(ZimborTexture::GetPositionForIndex(cell) * SIZE + 0.5f);
  return std::clamp(v, start, start + 167);
}

// The face with every gap round the cube's six cells filled by the nearest texel of its cell.
Image Seamless(const Image& face) {
  Image filled = face;
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      // Rows of the picture run from the top; cells count from the bottom.
      const int fromBottom = SIZE - 1 - y;
      const int cellX = std::clamp((x - 1) / 170, 0, 2);
      const int cellY = std::clamp((fromBottom - 1) / 170, 0, 2);
      const bool onCube = (cellY == 0 && cellX >= 1) || cellY == 1 || (cellY == 2 && cellX == 1);
      if (!onCube) continue;
      const int sx = ClampIntoCell(x);
      const int sy = SIZE - 1 - ClampIntoCell(fromBottom);
      const std::size_t to = (static_cast<std::size_t>(y) * SIZE + x) * 4;
      const std::size_t from = (static_cast<std::size_t>(sy) * SIZE + sx) * 4;
      std::copy_n(face.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  filled.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return filled;
}

class FaceSeamRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!_gl.OpenOrReport()) return;
    renderer = _gl.renderer.get();
  }
  void TearDown() override { engine::render::TextureLibrary::Global().Remove(SEAMLESS_NAME); }

  // Zimbor on the field with the camera `size` units high round it, at `pixels` square.
  Image DrawZimbor(game::flow::LevelSession& session, float size, int pixels) {
    engine::scene::Scene& scene = session.GetScene();
    engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
    const game::player::Zimbor* zimbor = game::player::Zimbor::instance(scene);
    EXPECT_TRUE(camera && zimbor);
    if (!camera || !zimbor) return {};
    engine::scene::Transform& view = camera->GetObject().transform;
    view.SetPosition(zimbor->GetObject().transform.GetPosition() - view.Forward() * 20.0f);
    camera->orthographicSize = size;
    camera->SetPixelSize(glm::ivec2(pixels));
    engine::render::RenderTarget target(glm::ivec2(pixels), true, "seam-test", 4);
    renderer->RenderToTarget(scene, *camera, target);
    return renderer->ReadPixels(&target);
  }

  engine::render::gl::GlRenderer* renderer = nullptr;

 private:
  test_support::GlTestContext _gl;
};

TEST_F(FaceSeamRenderTest, NoSeamShowsWhereTheCubesSidesMeet) {
  if (!renderer) return;
  engine::platform::Application application;
  application.SetScreenSize({512, 512});
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  game::screens::TurnStoryAndRemarksOff(session.GetScene());
  session.AddLevelText("001", "level showLevelsButton=false\nlegend S tile StartTile\nlayer 0\n  S\nend\n",
                       "seam.level");
  std::string error;
  ASSERT_TRUE(session.Load("001", error)) << error;
  session.RunFrames(60);
  engine::scene::Scene& scene = session.GetScene();
  ZimborCustomizationsManager* faces = ZimborCustomizationsManager::instance(scene);
  game::player::Zimbor* zimbor = game::player::Zimbor::instance(scene);
  ASSERT_TRUE(faces && zimbor);
  auto* cube = zimbor->GetObject().GetBehaviour<engine::render::MeshRenderer>();
  ASSERT_NE(cube, nullptr);

  faces->showAllCustomizations = true;
  struct View {
    const char* name;
    float size;
    int pixels;
  };
  // The first face (skin at every edge), and one whose hair, beard and glasses run across the edges; each
  // close up on the corner nearest the camera, and with the whole cube about 40 pixels wide.
  for (const int item : {1, 3}) {
    for (const CustomizationCategory category : ZimborCustomizationsManager::CATEGORIES) {
      faces->SetSavedItemForCategory(category, item);
      faces->SetSavedColorItemForCategory(category, 2);
    }
    std::unique_ptr<ZimborTexture> face = faces->CreateZimborTexture();
    faces->SetupZimborTexture(*face, true);
    face->Compose(*renderer, true);
    faces->UnloadAllTextures();
    auto seamless =
        engine::render::Texture::FromImage(Seamless(renderer->ReadPixels(face->Get())), SEAMLESS_NAME);
    engine::render::TextureLibrary::Global().Add(SEAMLESS_NAME, seamless);
    for (const View view : {View{"close-up", 0.55f, 512}, View{"phone", 1.5f, 160}}) {
      const std::string name = std::string(view.name) + "_" + std::to_string(item);
      cube->GetMaterial()->SetTexture("_MainTex", face->GetName());
      const Image worn = DrawZimbor(session, view.size, view.pixels);
      cube->GetMaterial()->SetTexture("_MainTex", SEAMLESS_NAME);
      const Image ideal = DrawZimbor(session, view.size, view.pixels);
      ASSERT_EQ(worn.rgba.size(), ideal.rgba.size()) << name;
      const test_support::PictureDifference difference = test_support::ComparePictures(worn, ideal, 12);
      EXPECT_EQ(difference.differing, 0) << name << ": a seam, by up to " << difference.maximum;
      if (difference.differing > 0) {
        test_support::WritePng(worn, std::string(::testing::TempDir()) + "seam_" + name + "_worn.png");
        test_support::WritePng(ideal, std::string(::testing::TempDir()) + "seam_" + name + "_ideal.png");
      }
    }
  }
}

}  // namespace

#endif
