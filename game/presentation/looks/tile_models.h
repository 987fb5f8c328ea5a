// What every kind's look is made of. A tile draws its column (tileHeight cells high, from the bottom of
// its base cell to its top) with a renderer on its own object, and the pieces its kind animates (a
// button's cap, a conductor, an antenna and its glow, the goal's glow, an arrow) as the child parts the
// kind adopts at set-up, so the kind's togglers animate exactly what the player sees. Meshes and
// materials are shared per look. Colours the level left at their unauthored white take the palette's.
// Each kind's own look is written with its kind (game/kinds/).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::scene {
class Object;
}

namespace game::board {
class Tile;
}

namespace game::presentation::looks {

class LookCache;

// A column is a little narrower than its cell: the seams between tiles keep the grid readable.
constexpr float COLUMN_WIDTH = 0.96f;
constexpr float COLUMN_ROUND = 0.08f;
constexpr int ROUND_SEGMENTS = 32;
// Parts that lie on a top float a hair above it, so the two surfaces never fight for the same pixels.
constexpr float ON_TOP = 0.004f;

const glm::vec4 WHITE(1.0f);

// The board by cell, for the looks that reach towards their neighbours (conductors).
class BoardCells {
 public:
  using JoinsConductors = std::function<bool(const board::Tile& tile)>;

  BoardCells() = default;
  // `joinsConductors` tells which tiles the conductors beside them reach out to.
  BoardCells(const std::vector<board::Tile*>& tiles, JoinsConductors joinsConductors);
  // The tile at column (x, z) whose top layer is topLevel, or nullptr.
  board::Tile* At(int x, int z, int topLevel) const;
  bool DoesJoinConductors(const board::Tile& tile) const {
    return _joinsConductors && _joinsConductors(tile);
  }

 private:
  std::map<std::tuple<int, int, int>, board::Tile*> _byTop;
  JoinsConductors _joinsConductors;
};

// The height of a tile's top surface above its base cell's centre.
float TopOf(int tileHeight);
glm::mat4 At(const glm::vec3& offset);
// A look's key in the cache, one per tile height.
std::string HeightKey(const std::string& look, int tileHeight);

// A column from the bottom of the base cell (y = -0.5) up to the top of the tile: the top colour on
// top, the side colour darkening towards the foot.
engine::render::Mesh Column(int tileHeight, const glm::vec4& top, const glm::vec4& side,
                            const glm::vec2& footprint = glm::vec2(COLUMN_WIDTH),
                            const glm::vec2& offset = glm::vec2(0.0f), float round = COLUMN_ROUND);
engine::render::Mesh FloorColumn(int tileHeight, bool alternate);
// A flat rounded plate lying on the top, `lift` above it.
engine::render::Mesh Plate(const glm::vec2& size, float thickness, float lift, float topY,
                           const glm::vec4& color);

engine::render::Material MakeMaterial(const glm::vec4& color, const glm::vec4& activeColor, float emission);
// A glow adds its colour onto what is behind it and ignores the light.
std::shared_ptr<engine::render::Material> GlowMaterial(LookCache& looks, const std::string& key,
                                                       const glm::vec4& color);

// Draws the mesh on the object; a renderer that already draws a mesh keeps its look.
void Wear(engine::scene::Object& object, std::shared_ptr<const engine::render::Mesh> mesh,
          std::shared_ptr<engine::render::Material> material);
// The part in the kind's field, else the owner's child of that name, else a new child there.
engine::scene::Object& EnsurePart(engine::scene::Object*& field, engine::scene::Object& owner,
                                  const std::string& name, const glm::vec3& localPosition);
// Both colours still at their white default: nobody authored them, the palette decides.
bool IsUnauthored(const glm::vec4& first, const glm::vec4& second);

// A plain floor column, in the tint of its cell: the look of floors and of kinds with none of their own.
void DressFloor(board::Tile& tile);

// A plain floor column of that height; `alternate` is the second of the two floor tints.
std::shared_ptr<const engine::render::Mesh> GetFloorMesh(LookCache& looks, int tileHeight, bool alternate);
// The material every column is drawn with (its colours are in the vertex colours).
std::shared_ptr<engine::render::Material> GetBoardMaterial(LookCache& looks);

}  // namespace game::presentation::looks
