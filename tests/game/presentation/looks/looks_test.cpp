// The looks on a real board: every kind is drawn and so is every part its kind animates, one mesh and
// one material per look (a big board is a few dozen draws), columns as tall as their tiles, tools told
// apart by shape, lit looks that differ from unlit ones, and Zimbor's face on its face side.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/surface_parameters.h"
#include "engine/render/texture_library.h"
#include "game/board/tool.h"
#include "game/flow/tile_kind_registry.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/looks/face_texture.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/tool_model.h"
#include "game/presentation/looks/zimbor_model.h"
#include "tests/game/presentation/looks/looks_fixture.h"

namespace game::presentation::looks::testing {
namespace {

using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using engine::render::SurfaceParameters;

std::vector<MeshRenderer*> PartRenderers(const engine::scene::Object& owner) {
  std::vector<MeshRenderer*> parts;
  for (engine::scene::Transform* child : owner.transform.GetChildren()) {
    if (auto* renderer = child->GetObject().GetBehaviour<MeshRenderer>()) parts.push_back(renderer);
  }
  return parts;
}

bool Draws(const MeshRenderer* renderer) {
  return renderer && renderer->mesh && renderer->mesh->GetTriangleCount() > 0 && renderer->mesh->IsValid() &&
         renderer->GetSharedMaterial();
}

float Brightness(const glm::vec4& color) {
  return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
}

float ColourChange(const glm::vec4& from, const glm::vec4& to) {
  return glm::distance(glm::vec3(from), glm::vec3(to));
}

// ---- Every kind ----

std::vector<std::string> GameKindNames() {
  std::vector<std::string> names;
  for (const auto& kind : flow::TileKindRegistry::Game().GetKinds()) names.push_back(kind->name);
  return names;
}

class EveryKindTest : public LooksScenario, public ::testing::WithParamInterface<std::string> {};

// The kind's set-up adopts the dressed parts: a part it had to make itself would be drawn with nothing.
TEST_P(EveryKindTest, TheTileAndEveryPartItAnimatesAreDrawn) {
  const std::string& kind = GetParam();
  std::string text = "level colorsPreset=0\n";
  if (kind != "StartTile") text += "tile StartTile at 0 0 0\n";
  text += "tile " + kind + " at 2 0 0 label=Probe\n";
  ASSERT_TRUE(LoadLevel(text));
  const MeshRenderer* own = RendererOf("Probe");
  EXPECT_TRUE(Draws(own));
  for (const MeshRenderer* part : PartRenderers(FindTile("Probe")->GetObject())) {
    EXPECT_TRUE(Draws(part)) << part->GetObject().GetName();
  }
  const player::Zimbor* zimbor = GetZimbor();
  ASSERT_NE(zimbor, nullptr);
  EXPECT_TRUE(Draws(zimbor->GetObject().GetBehaviour<MeshRenderer>()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, ::testing::ValuesIn(GameKindNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---- Sharing ----

class LooksTest : public LooksScenario {};

TEST_F(LooksTest, TilesOfALookShareOneMeshAndOneMaterial) {
  ASSERT_TRUE(LoadLevel(R"(
level colorsPreset=0
legend o tile Tile
legend S tile StartTile
legend w tile WireTile
legend b tile ButtonTile
legend r tool Red
layer 0
  S o o o o
  . w w w w
  . . . . .
  . b . b .
end
layer 1 at 0 3
  . . r r .
end
)"));
  // Floors one cell apart wear the same tint, neighbours the other one, all with one material.
  const MeshRenderer* first = TileAt(1, 0, 3)->GetObject().GetBehaviour<MeshRenderer>();
  const MeshRenderer* third = TileAt(3, 0, 3)->GetObject().GetBehaviour<MeshRenderer>();
  const MeshRenderer* second = TileAt(2, 0, 3)->GetObject().GetBehaviour<MeshRenderer>();
  EXPECT_EQ(first->mesh, third->mesh);
  EXPECT_NE(first->mesh, second->mesh);
  EXPECT_EQ(first->GetSharedMaterial(), second->GetSharedMaterial());

  // The two middle wires of the row both reach left and right; at rest they share the dark pair.
  const auto* wireA = PartRenderer(TileAt(2, 0, 2)->GetObject(), "Conductor");
  const auto* wireB = PartRenderer(TileAt(3, 0, 2)->GetObject(), "Conductor");
  ASSERT_TRUE(wireA && wireB);
  EXPECT_EQ(wireA->mesh, wireB->mesh);
  EXPECT_EQ(wireA->GetSharedMaterial(), wireB->GetSharedMaterial());
  EXPECT_NE(wireA->mesh, PartRenderer(TileAt(1, 0, 2)->GetObject(), "Conductor")->mesh)
      << "an end reaches one way";

  const auto* capA = PartRenderer(TileAt(1, 0, 0)->GetObject(), "PressablePart");
  const auto* capB = PartRenderer(TileAt(3, 0, 0)->GetObject(), "PressablePart");
  ASSERT_TRUE(capA && capB);
  EXPECT_EQ(capA->mesh, capB->mesh);
  EXPECT_EQ(capA->GetSharedMaterial(), capB->GetSharedMaterial());

  const std::vector<board::Tool*> tools = Tools();
  ASSERT_EQ(tools.size(), 2u);
  const auto* toolA = tools[0]->GetObject().GetBehaviour<MeshRenderer>();
  const auto* toolB = tools[1]->GetObject().GetBehaviour<MeshRenderer>();
  EXPECT_EQ(toolA->mesh, toolB->mesh);
  EXPECT_EQ(toolA->GetSharedMaterial(), toolB->GetSharedMaterial());
}

// A big board with every look in it is still drawn in a few dozen calls.
TEST_F(LooksTest, ABigBoardDrawsInAFewCalls) {
  std::string text = "level colorsPreset=0\ntile StartTile at 0 0 0\n";
  constexpr int SIDE = 40;
  for (int z = 0; z < SIDE; ++z) {
    for (int x = 0; x < SIDE; ++x) {
      if (x == 0 && z == 0) continue;
      std::string kind = "Tile";
      if (z % 6 == 3) kind = x % 9 == 0 ? "ButtonTile" : "WireTile";
      if (z % 6 == 5 && x % 4 == 1) kind = "VolatileTile";
      if (z % 11 == 7 && x % 5 == 2) kind = "GapTile";
      const int height = 1 + (x / 8 + z / 8) % 3;
      text += "tile " + kind + " at " + std::to_string(x) + " 0 " + std::to_string(z) +
              " tileHeight=" + std::to_string(height) + "\n";
      if (kind == "Tile" && (x * 7 + z * 3) % 23 == 0)
        text += std::string("tool ") + (x % 2 ? "Red" : "Blue") + " at " + std::to_string(x) + " " +
                std::to_string(height) + " " + std::to_string(z) + "\n";
    }
  }
  text += "tile EndTile at 41 0 0\n";
  ASSERT_TRUE(LoadLevel(text));
  engine::render::Camera& camera = AddView({1280, 720});
  const engine::render::DrawList list = engine::render::BuildDrawList(scene, camera, {1280, 720});
  EXPECT_GT(list.objects, SIDE * SIDE);
  EXPECT_LE(list.GetDrawCallCount(), 48);
}

// ---- Heights ----

TEST_F(LooksTest, ATallTileIsAColumnAsTallAsItsCellsWithItsPartsOnTop) {
  const std::vector<std::string> kinds = {"StartTile", "Tile",         "EndTile",
                                          "GapTile",   "VolatileTile", "ButtonTile",
                                          "WireTile",  "ArrowTile",    "PowerTransmitterTile"};
  std::string text = "level colorsPreset=0\n";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    text += "tile " + kinds[i] + " at " + std::to_string(2 * i) + " 0 0 tileHeight=3 label=K" +
            std::to_string(i) + "\n";
  }
  ASSERT_TRUE(LoadLevel(text));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i]);
    const board::Tile* tile = FindTile("K" + std::to_string(i));
    const MeshRenderer* renderer = tile->GetObject().GetBehaviour<MeshRenderer>();
    ASSERT_TRUE(Draws(renderer));
    glm::vec3 low, high;
    renderer->mesh->GetBounds(low, high);
    // From the bottom of the base cell to the top of the third, inside the cell; insets may stand proud
    // of the top by a few hundredths.
    EXPECT_NEAR(low.y, -0.5f, 0.01f);
    EXPECT_GE(high.y, 2.49f);
    EXPECT_LE(high.y, 2.56f);
    EXPECT_LE(std::max({-low.x, -low.z, high.x, high.z}), 0.5f);
    for (const MeshRenderer* part : PartRenderers(tile->GetObject())) {
      EXPECT_NEAR(part->GetTransform().GetLocalPosition().y, 2.5f, 1e-5f) << part->GetObject().GetName();
    }
  }
}

// ---- Tools ----

TEST(ToolLooksTest, RedAndBlueDifferInShapeNotOnlyInColour) {
  LookCache looks;
  const auto red = GetToolMesh(looks, board::ToolColor::Red);
  const auto blue = GetToolMesh(looks, board::ToolColor::Blue);
  ASSERT_TRUE(red && blue);
  // Same block, different marks: the positions themselves differ.
  EXPECT_NE(red->positions, blue->positions);
  glm::vec3 redLow, redHigh, blueLow, blueHigh;
  red->GetBounds(redLow, redHigh);
  blue->GetBounds(blueLow, blueHigh);
  EXPECT_NEAR(redHigh.x - redLow.x, blueHigh.x - blueLow.x, 0.01f);
  EXPECT_LT(redHigh.y - redLow.y, 1.0f) << "a tool fits its cell";
  // A mark on every face: as far out along each of the six axes.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(redHigh[axis], -redLow[axis], 1e-3f);
    EXPECT_NEAR(blueHigh[axis], -blueLow[axis], 1e-3f);
  }
  EXPECT_NE(MakeToolMark(board::ToolColor::Red, 0.5f, 0.02f).positions,
            MakeToolMark(board::ToolColor::Blue, 0.5f, 0.02f).positions);
}

// ---- Lit and unlit ----

// What lights up must visibly change: a look whose lit and unlit colours were both left white would
// glow no differently from when it is dark.
TEST_F(LooksTest, EveryLitLookDiffersFromItsUnlitLook) {
  ASSERT_TRUE(LoadLevel(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=Plain
tile WireTile at 2 0 0 label=Wire
tile ButtonTile at 0 0 2 label=RedHole buttonType=Tool toolColor=Red
tile ArrowTile at 3 0 0 label=Arrow
tile PowerTransmitterTile at 4 0 0 label=Sender
tile Tile at 0 0 4
tool Red at 0 1 4
tool Blue at 0 2 4
)"));
  struct Look {
    const char* name;
    const board::StaticMaterials* pair;
  };
  using mechanisms::ButtonTile;
  using mechanisms::WireTile;
  const Look pairs[] = {
      {"red tool", board::Tool::GetSharedMaterials(scene, board::ToolColor::Red)},
      {"blue tool", board::Tool::GetSharedMaterials(scene, board::ToolColor::Blue)},
      {"regular cap",
       ButtonTile::GetSharedMaterials(scene, ButtonTile::ButtonType::Regular, board::ToolColor::Red)},
      {"red tool button",
       ButtonTile::GetSharedMaterials(scene, ButtonTile::ButtonType::Tool, board::ToolColor::Red)},
      {"neutral wire", WireTile::GetConductorMaterials(scene, WireTile::WireColor::Neutral)},
  };
  for (const Look& look : pairs) {
    ASSERT_NE(look.pair, nullptr) << look.name;
    const glm::vec4 off = SurfaceParameters::From(look.pair->offMaterial.get()).GetBaseColor();
    const glm::vec4 on = SurfaceParameters::From(look.pair->onMaterial.get()).GetBaseColor();
    EXPECT_GT(ColourChange(off, on), 0.15f) << look.name;
  }
  // Arrows and antennas animate their own copies between "_Color" and "_ActiveColor".
  for (const auto& [label, part] : {std::pair{"Arrow", "ArrowPart"}, std::pair{"Sender", "Antenna"}}) {
    const Material& material = *PartRenderer(FindTile(label)->GetObject(), part)->GetSharedMaterial();
    EXPECT_GT(ColourChange(material.GetColor("_Color"), material.GetColor("_ActiveColor")), 0.15f) << label;
  }
}

TEST_F(LooksTest, ColoursTheLevelGaveAreKeptAndOnlyUnauthoredWhiteTakesThePalette) {
  ASSERT_TRUE(LoadLevel(R"(
level colorsPreset=0
tile StartTile at 0 0 0
tile ButtonTile at 1 0 0 label=Plain
tile ButtonTile at 0 0 2 label=Painted pressablePartActiveColor=#00ff00 pressablePartInactiveColor=#004000
tile WireTile at 2 0 0 label=PlainWire
tile WireTile at 2 0 4 label=PaintedWire activeColor=#ff00ff
)"));
  auto& plain = dynamic_cast<mechanisms::ButtonTile&>(*FindTile("Plain"));
  auto& painted = dynamic_cast<mechanisms::ButtonTile&>(*FindTile("Painted"));
  EXPECT_EQ(plain.pressablePartActiveColor, palette::POWER_ON);
  EXPECT_EQ(plain.pressablePartInactiveColor, palette::POWER_OFF);
  EXPECT_EQ(painted.pressablePartActiveColor, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(painted.pressablePartInactiveColor, glm::vec4(0, 64.0f / 255.0f, 0, 1));
  auto& plainWire = dynamic_cast<mechanisms::WireTile&>(*FindTile("PlainWire"));
  auto& paintedWire = dynamic_cast<mechanisms::WireTile&>(*FindTile("PaintedWire"));
  EXPECT_EQ(plainWire.activeColor, palette::POWER_ON);
  // One colour given is an authored pair: the other one stays white as written.
  EXPECT_EQ(paintedWire.activeColor, glm::vec4(1, 0, 1, 1));
  EXPECT_EQ(paintedWire.inactiveColor, glm::vec4(1.0f));
}

// ---- Zimbor ----

struct FaceCase {
  const char* name;
  glm::vec3 faceDirection;
};

class ZimborFaceTest : public ::testing::TestWithParam<FaceCase> {};

// The whole picture on the face side, plain skin everywhere else.
TEST_P(ZimborFaceTest, TheFaceSideShowsThePictureAndTheOtherSidesShowSkin) {
  const glm::vec3 face = GetParam().faceDirection;
  LookCache looks;
  const auto mesh = GetZimborMesh(looks, face);
  glm::vec2 faceLow(1.0f), faceHigh(0.0f);
  int faceVertices = 0;
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const glm::vec2 uv = mesh->uvs[i];
    if (glm::dot(mesh->normals[i], face) > 0.999f) {
      ++faceVertices;
      faceLow = glm::min(faceLow, uv);
      faceHigh = glm::max(faceHigh, uv);
    } else if (glm::dot(mesh->normals[i], face) < 0.5f) {
      ASSERT_TRUE(uv.x >= SKIN_AREA.x - 1e-4f && uv.y >= SKIN_AREA.y - 1e-4f && uv.x <= SKIN_AREA.z + 1e-4f &&
                  uv.y <= SKIN_AREA.w + 1e-4f)
          << "vertex " << i << " at uv " << uv.x << ", " << uv.y;
    }
  }
  EXPECT_GE(faceVertices, 4);
  // The flat middle of the face side spans most of the picture (its rounded rim the rest).
  EXPECT_LT(std::max(faceLow.x, faceLow.y), 0.25f);
  EXPECT_GT(std::min(faceHigh.x, faceHigh.y), 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Directions, ZimborFaceTest,
                         ::testing::Values(FaceCase{"Up", {0, 1, 0}}, FaceCase{"Front", {0, 0, 1}},
                                           FaceCase{"Left", {-1, 0, 0}}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ZimborFacePictureTest, SkinAtTheEdgesEyesAndMouthInTheMiddle) {
  const auto picture = DrawDefaultFace(128);
  auto at = [&picture](float u, float v) { return picture->Sample({u, v}); };
  const glm::vec4 skin = at((SKIN_AREA.x + SKIN_AREA.z) * 0.5f, (SKIN_AREA.y + SKIN_AREA.w) * 0.5f);
  EXPECT_LT(glm::distance(glm::vec3(skin), glm::vec3(palette::SKIN)), 0.02f);
  // Every edge of the picture is skin, so the face side meets the other sides without a seam.
  for (float t = 0.01f; t < 1.0f; t += 0.07f) {
    for (const glm::vec2 uv :
         {glm::vec2(t, 0.01f), glm::vec2(t, 0.99f), glm::vec2(0.01f, t), glm::vec2(0.99f, t)}) {
      EXPECT_LT(glm::distance(glm::vec3(at(uv.x, uv.y)), glm::vec3(palette::SKIN)), 0.02f)
          << uv.x << ", " << uv.y;
    }
  }
  // Dark pupils in the upper half, a dark mouth in the lower half (v grows upwards in the picture).
  int darkAbove = 0, darkBelow = 0;
  for (float u = 0.2f; u < 0.8f; u += 0.01f) {
    for (float v = 0.05f; v < 0.95f; v += 0.01f) {
      if (Brightness(at(u, v)) > 0.3f) continue;
      (v > 0.5f ? darkAbove : darkBelow) += 1;
    }
  }
  EXPECT_GT(darkAbove, 40);
  EXPECT_GT(darkBelow, 40);
}

TEST_F(LooksTest, ZimborWearsTheDefaultFace) {
  ASSERT_TRUE(LoadLevel("level colorsPreset=0\ntile StartTile at 0 0 0\n"));
  const MeshRenderer* renderer = GetZimbor()->GetObject().GetBehaviour<MeshRenderer>();
  ASSERT_TRUE(Draws(renderer));
  const std::string texture = renderer->GetSharedMaterial()->GetTexture("_MainTex");
  EXPECT_EQ(texture, DEFAULT_FACE_TEXTURE);
  EXPECT_NE(engine::render::TextureLibrary::Global().Find(texture), nullptr);
  glm::vec3 low, high;
  renderer->mesh->GetBounds(low, high);
  EXPECT_NEAR(high.x - low.x, ZIMBOR_SIZE, 1e-3f);
}

}  // namespace
}  // namespace game::presentation::looks::testing
