// The puzzle tile: a stack of parts that crumbles one part per departure. A short column under a stack
// of lilac slabs, the top one showing as many dots as parts are left, on a band that glows while any
// part remains; it sounds as a part falls, and the solver and the board report know the parts left.
#include <array>
#include <string>
#include <vector>

#include "game/kinds/kind_parts.h"
#include "game/mechanisms/puzzle_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::PuzzleTile;
using namespace presentation::looks;

const glm::vec4 PART_TOP = Rgb(0xD9CCF7);
const glm::vec4 PART_SIDE = Rgb(0xA08BD8);
const glm::vec4 PART_DOT = Rgb(0x4B3B7D);
const glm::vec4 PIT_TOP = Rgb(0x34365E);

// Where a die puts its dots, for one to six.
std::vector<glm::vec2> DotsOf(int count) {
  constexpr float D = 0.22f;
  switch (count) {
    case 1:
      return {{0, 0}};
    case 2:
      return {{-D, -D}, {D, D}};
    case 3:
      return {{-D, -D}, {0, 0}, {D, D}};
    case 4:
      return {{-D, -D}, {D, -D}, {-D, D}, {D, D}};
    case 5:
      return {{-D, -D}, {D, -D}, {0, 0}, {-D, D}, {D, D}};
    case 6:
      return {{-D, -D}, {D, -D}, {-D, 0}, {D, 0}, {-D, D}, {D, D}};
    default:
      return {};
  }
}

// Part `index` (1 = the bottom one) shows `index` dots: whichever part is on top tells the parts left.
Mesh PartModel(int index) {
  constexpr float SLAB = PuzzleTile::PART_HEIGHT - 0.014f;
  Mesh part = MakeRoundedBox(glm::vec3(0.9f, SLAB, 0.9f), 0.03f, 1);
  Paint(part, [](const glm::vec3&, const glm::vec3& normal) {
    return glm::mix(PART_SIDE, PART_TOP, glm::smoothstep(0.3f, 0.85f, normal.y));
  });
  for (const glm::vec2& dot : DotsOf(index)) {
    part.Append(MakeRoundedDisc(0.065f, 0.01f, 0.004f, 16), At(glm::vec3(dot.x, SLAB * 0.5f, dot.y)),
                PART_DOT);
  }
  return part;
}

// The column below the stack, its top a dark pit once the parts have gone.
Mesh BaseModel(int tileHeight, int partsCount) {
  const float top = TopOf(tileHeight) - PuzzleTile::PART_HEIGHT * static_cast<float>(partsCount);
  const float height = top + 0.5f;
  Mesh base = MakeRoundedBox(glm::vec3(COLUMN_WIDTH, height, COLUMN_WIDTH), COLUMN_ROUND, 2);
  Mesh placed;
  placed.Append(base, At(glm::vec3(0.0f, -0.5f + height * 0.5f, 0.0f)));
  Paint(placed, [&](const glm::vec3& position, const glm::vec3& normal) {
    if (normal.y > 0.6f) return PIT_TOP;
    const float up = glm::clamp((position.y + 0.5f) / height, 0.0f, 1.0f);
    glm::vec4 side = palette::FLOOR_SIDE * glm::mix(palette::SIDE_FOOT_SHADE, 1.0f, up);
    side.a = 1.0f;
    return side;
  });
  return placed;
}

void DressPuzzle(PuzzleTile& tile, const BoardCells&) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  const int height = tile.tileHeight;
  const int count = tile.partsCount;
  const auto base = looks.GetMesh(HeightKey("puzzle-base-" + std::to_string(count), height),
                                  [height, count] { return BaseModel(height, count); });
  Wear(tile.GetObject(), base, GetBoardMaterial(looks));
  const float top = TopOf(height);
  const float baseTop = top - PuzzleTile::PART_HEIGHT * static_cast<float>(count);
  Object& core = EnsurePart(tile.core, tile.GetObject(), "Core", glm::vec3(0.0f, baseTop, 0.0f));
  const auto band = looks.GetMesh("puzzle-core", [] {
    Mesh mesh = MakeRoundedBox(glm::vec3(0.93f, 0.028f, 0.93f), 0.012f, 1);
    return mesh;
  });
  Wear(core, band, looks.GetMaterial("puzzle-core", [] {
    return MakeMaterial(palette::SOCKET, palette::POWER_ON, 0.9f);
  }));
  if (!tile.parts.empty()) return;
  for (int i = 0; i < count; ++i) {
    Object* part = nullptr;
    const float y = top - PuzzleTile::PART_HEIGHT * (static_cast<float>(count - i) - 0.5f);
    Object& made =
        EnsurePart(part, tile.GetObject(), "Part" + std::to_string(i + 1), glm::vec3(0.0f, y, 0.0f));
    const int index = i + 1;
    Wear(made, looks.GetMesh("puzzle-part-" + std::to_string(index), [index] { return PartModel(index); }),
         GetBoardMaterial(looks));
  }
}

void GivePuzzleSounds(PuzzleTile& tile) {
  presentation::sounds::GiveSound(tile.sfx, presentation::sounds::SoundEffect::PuzzlePartFall);
}

void ReportPuzzle(const PuzzleTile& tile, nlohmann::ordered_json& state) {
  state["partsLeft"] = tile.GetPartsLeft();
}

}  // namespace

void RegisterPuzzleTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<PuzzleTile>("PuzzleTile");
  kind.fields.Add("fallDuration", &PuzzleTile::fallDuration).minimum = 0.0;
  flow::FieldSpec& parts = kind.fields.Add("partsCount", &PuzzleTile::partsCount);
  parts.minimum = 0.0;
  // The dots on a part go up to six; more parts would stand taller than a cell.
  parts.maximum = 6.0;
  kind.fields.Add("activationDuration", &PuzzleTile::activationDuration).minimum = 0.0;
  kind.fields.Add("deactivationDuration", &PuzzleTile::deactivationDuration).minimum = 0.0;
  kind.look = LookOf(DressPuzzle);
  kind.joinsConductors = false;
  kind.sounds = SoundsOf(GivePuzzleSounds);
  kind.report = ReportOf(ReportPuzzle);
}

}  // namespace game::kinds
