/*
 * Finds the sides a tile's conductor reaches and builds the mesh for them. ConductorSides asks the
 * board about the neighbours and packs the answer into a bit mask, which ConductorModel turns into
 * arms. The mask describes the board at the moment of the call, so it has to be taken again when a
 * tile moves or turns.
 */
#include "game/presentation/looks/conductor_model.h"

#include <cmath>

#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/board/tile_direction.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tile_models.h"

namespace game::presentation::looks {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using engine::render::Material;
using engine::render::Mesh;

int ConductorSides(const Tile& tile, const BoardCells& board) {
  const glm::vec3 position = tile.GetPosition();
  // Rounded, because a plain cast would turn 2.999 into cell 2.
  const int x = static_cast<int>(std::lround(position.x));
  const int z = static_cast<int>(std::lround(position.z));
  const int top = tile.GetTileLevel();
  const glm::quat rotation = tile.GetTransform().GetRotation();
  int sides = 0;
  for (const TileDirection local : TileDirectionUtils::DIRECTIONS) {
    if (!tile.activityInputDirections.Has(local) && !tile.activityOutputDirections.Has(local)) continue;
    // The lookup needs the world direction, but the bit set below stays local, since the mesh
    // turns with the tile.
    const glm::vec3 step =
        TileDirectionUtils::GetDirectionVector(TileDirectionUtils::LocalToWorld(local, rotation));
    const Tile* neighbor =
        board.At(x + static_cast<int>(std::lround(step.x)), z + static_cast<int>(std::lround(step.z)), top);
    if (neighbor && neighbor != &tile && board.DoesJoinConductors(*neighbor)) {
      sides |= 1 << static_cast<int>(local);
    }
  }
  return sides;
}

Mesh ConductorModel(int sides, float nodeSize) {
  Mesh mesh;
  mesh.Append(MakeRoundedBox(glm::vec3(nodeSize, 0.05f, nodeSize), 0.02f, 2),
              At(glm::vec3(0.0f, 0.006f, 0.0f)));
  for (const TileDirection side : TileDirectionUtils::DIRECTIONS) {
    if ((sides & (1 << static_cast<int>(side))) == 0) continue;
    const glm::vec3 along = TileDirectionUtils::GetDirectionVector(side);
    // For a side along x this gives 0.5 by 0.04 by 0.15; centred at 0.25, the arm runs from the
    // middle to the cell's edge at 0.5.
    const glm::vec3 size = glm::abs(along) * 0.5f + (glm::vec3(1.0f, 0.0f, 1.0f) - glm::abs(along)) * 0.15f +
                           glm::vec3(0.0f, 0.04f, 0.0f);
    mesh.Append(MakeRoundedBox(size, 0.015f, 1), At(along * 0.25f));
  }
  return mesh;
}

std::shared_ptr<Material> ConductorMaterial(LookCache& looks) {
  return looks.GetMaterial("conductor",
                           [] { return MakeMaterial(palette::CONDUCTOR_OFF, palette::POWER_ON, 1.0f); });
}

}  // namespace game::presentation::looks
