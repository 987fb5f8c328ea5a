// Where the game's kinds reach the registry that the level files, the looks, the sounds and the
// solver read.
#include "game/flow/tile_kind_registry.h"
#include "game/kinds/kind_list.h"

namespace game::flow {

void RegisterGameTileKinds(TileKindRegistry& registry) {
  RegisterLevelFields(registry);
  kinds::RegisterKindsWithClasses(registry);
  // After the kinds with classes: a kind that has a class by now wins over its old placeholder row.
  kinds::RegisterPlaceholderKinds(registry);
}

}  // namespace game::flow
