/*
 * Makes the meshes and materials that tiles wear and attaches them to objects. Columns and plates
 * are rounded boxes, and a column's colours are painted into its vertices. DressFloor shows the
 * usual path: a mesh and a material from the scene's LookCache, handed to the object's renderer by
 * Wear. EnsurePart adds child objects, and BoardCells finds a tile by cell and level.
 */
#include "game/presentation/looks/tile_models.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::presentation::looks {

using board::Tile;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using engine::scene::Object;

namespace {

constexpr int COLUMN_ARCS = 2;

// Tops take the top colour, sides the side colour darkening towards the column's foot; the rounded
// edge blends the two, which catches the light like a soft bevel.
void PaintColumn(Mesh& mesh, const glm::vec4& top, const glm::vec4& side, float bottomY, float topY) {
  Paint(mesh, [&](const glm::vec3& position, const glm::vec3& normal) {
    // Normals up to 0.3 upward keep the side colour, from 0.85 the top colour; 0.575 is an even
    // mix. The underside counts as side.
    const float upward = glm::smoothstep(0.3f, 0.85f, normal.y);
    const float height = glm::clamp((position.y - bottomY) / std::max(topY - bottomY, 1e-3f), 0.0f, 1.0f);
    glm::vec4 shaded = side * glm::mix(palette::SIDE_FOOT_SHADE, 1.0f, height);
    // The shade factor scaled the alpha too; without this the foot of an opaque side would have an
    // alpha of 0.62.
    shaded.a = 1.0f;
    return glm::mix(shaded, top, upward);
  });
}

MeshRenderer& EnsureRenderer(Object& object) {
  if (MeshRenderer* renderer = object.GetBehaviour<MeshRenderer>()) return *renderer;
  return object.AddBehaviour<MeshRenderer>();
}

bool IsAlternateCell(const Tile& tile) {
  const glm::vec3 position = tile.GetPosition();
  // Rounding absorbs small position errors, and the lowest bit also works below zero: a sum of -1
  // is odd, where % 2 would give -1.
  const auto sum = static_cast<long>(std::lround(position.x) + std::lround(position.z));
  return (sum & 1) != 0;
}

}  // namespace

// Columns stand on y = -0.5, so height 1 tops at 0.5 and height 3 at 2.5.
float TopOf(int tileHeight) {
  return static_cast<float>(tileHeight) - 0.5f;
}

glm::mat4 At(const glm::vec3& offset) {
  return glm::translate(glm::mat4(1.0f), offset);
}

std::string HeightKey(const std::string& look, int tileHeight) {
  return look + "/h" + std::to_string(tileHeight);
}

Mesh Column(int tileHeight, const glm::vec4& top, const glm::vec4& side, const glm::vec2& footprint,
            const glm::vec2& offset, float round) {
  const auto height = static_cast<float>(tileHeight);
  Mesh column;
  column.Append(MakeRoundedBox(glm::vec3(footprint.x, height, footprint.y), round, COLUMN_ARCS),
                At(glm::vec3(offset.x, (height - 1.0f) * 0.5f, offset.y)));
  PaintColumn(column, top, side, -0.5f, TopOf(tileHeight));
  return column;
}

Mesh FloorColumn(int tileHeight, bool alternate) {
  return Column(tileHeight, alternate ? palette::FLOOR_TOP_ALTERNATE : palette::FLOOR_TOP,
                palette::FLOOR_SIDE);
}

Mesh Plate(const glm::vec2& size, float thickness, float lift, float topY, const glm::vec4& color) {
  Mesh plate;
  // Sinks the box by half its thickness so its top lands at topY + lift: 0.1 thick, lifted 0.02
  // over 0.5, it spans 0.42 to 0.52.
  plate.Append(MakeRoundedBox(glm::vec3(size.x, thickness, size.y), thickness * 0.45f, 2),
               At(glm::vec3(0.0f, topY + lift - thickness * 0.5f, 0.0f)), color);
  return plate;
}

Material MakeMaterial(const glm::vec4& color, const glm::vec4& activeColor, float emission) {
  Material material;
  material.SetColor("_Color", color);
  material.SetColor("_ActiveColor", activeColor);
  material.SetFloat("_Emission", emission);
  return material;
}

// The colour counts only the first time a key is used, so different colours need different keys.
std::shared_ptr<Material> GlowMaterial(LookCache& looks, const std::string& key, const glm::vec4& color) {
  return looks.GetMaterial(key, [&color] {
    Material material;
    material.SetColor("_Color", color);
    material.SetFloat("_Additive", 1.0f);
    material.SetFloat("_Unlit", 1.0f);
    return material;
  });
}

void Wear(Object& object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
  MeshRenderer& renderer = EnsureRenderer(object);
  // An object that already has a mesh keeps it and its material, so a second call changes nothing.
  if (renderer.mesh) return;
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(material));
}

// Tries the caller's pointer, then a child of that name, then creates one, and stores the result
// in field. A child that is found keeps its own position; localPosition is for new ones.
Object& EnsurePart(Object*& field, Object& owner, const std::string& name, const glm::vec3& localPosition) {
  if (!field) {
    for (engine::scene::Transform* child : owner.transform.GetChildren()) {
      if (child->GetObject().GetName() == name) {
        field = &child->GetObject();
        break;
      }
    }
  }
  if (!field) {
    Object& created = owner.GetScene().CreateObject(name, &owner.GetUnit());
    created.transform.SetParent(&owner.transform, false);
    created.transform.SetLocalPosition(localPosition);
    field = &created;
  }
  return *field;
}

bool IsUnauthored(const glm::vec4& first, const glm::vec4& second) {
  return first == WHITE && second == WHITE;
}

void DressFloor(Tile& tile) {
  LookCache& looks = LookCache::Of(tile.GetScene());
  Wear(tile.GetObject(), GetFloorMesh(looks, tile.tileHeight, IsAlternateCell(tile)),
       GetBoardMaterial(looks));
}

BoardCells::BoardCells(const std::vector<Tile*>& tiles, JoinsConductors joinsConductors)
    : _joinsConductors(std::move(joinsConductors)) {
  // When two tiles share a cell and level the first in the list stays, since try_emplace never
  // overwrites. The lookup is a snapshot and doesn't follow tiles that move later.
  for (Tile* tile : tiles) {
    const glm::vec3 position = tile->GetPosition();
    _byTop.try_emplace({static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z)),
                        tile->GetTileLevel()},
                       tile);
  }
}

Tile* BoardCells::At(int x, int z, int topLevel) const {
  const auto found = _byTop.find({x, z, topLevel});
  return found == _byTop.end() ? nullptr : found->second;
}

// Both tint and height change the vertices, so both are in the key, such as floor-b/h3.
std::shared_ptr<const Mesh> GetFloorMesh(LookCache& looks, int tileHeight, bool alternate) {
  return looks.GetMesh(HeightKey(alternate ? "floor-b" : "floor-a", tileHeight),
                       [tileHeight, alternate] { return FloorColumn(tileHeight, alternate); });
}

// White, because the floor's colours sit in its vertices: one material serves both tints and all
// heights.
std::shared_ptr<Material> GetBoardMaterial(LookCache& looks) {
  return looks.GetMaterial("board", [] {
    Material material = MakeMaterial(WHITE, WHITE, 0.0f);
    material.SetFloat("_Rim", 0.05f);
    return material;
  });
}

}  // namespace game::presentation::looks
