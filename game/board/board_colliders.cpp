/*
 * Gives tiles and tools the box and the layer that ray casts find them by. The box is computed at
 * the call, so a later change of tileHeight needs another AttachTileCollider call.
 */
#include "game/board/board_colliders.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/board/board_layers.h"
#include "game/board/tile.h"
#include "game/board/tool.h"

namespace game::board {

using engine::physics::BoxCollider;

namespace {

BoxCollider& GetOrAddCollider(engine::scene::Object& object) {
  if (BoxCollider* existing = object.GetBehaviour<BoxCollider>()) return *existing;
  return object.AddBehaviour<BoxCollider>();
}

}  // namespace

BoxCollider& AttachTileCollider(Tile& tile) {
  BoxCollider& collider = GetOrAddCollider(tile.GetObject());
  // The tile's position is the centre of its bottom cell.
  const float height = static_cast<float>(std::max(tile.tileHeight, 1));
  // The box grows upwards only: height 3 puts the centre at 1 and spans -0.5 to 2.5. A tileHeight
  // below 1 counts as one cell.
  collider.SetCenter(glm::vec3(0.0f, (height - 1.0f) * 0.5f, 0.0f));
  collider.SetSize(glm::vec3(1.0f, height, 1.0f));
  collider.SetLayer(TILE_LAYER);
  return collider;
}

BoxCollider& AttachToolCollider(Tool& tool) {
  BoxCollider& collider = GetOrAddCollider(tool.GetObject());
  collider.SetCenter(glm::vec3(0.0f));
  collider.SetSize(glm::vec3(1.0f));
  collider.SetLayer(TOOL_LAYER);
  return collider;
}

}  // namespace game::board
