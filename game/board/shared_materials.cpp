/*
 * Keeps one lit and unlit material pair per look in a map held by the scene's cache, so each look
 * is built once and later requests share it.
 */
#include "game/board/shared_materials.h"

#include "engine/scene/scene.h"

namespace game::board {

SharedMaterials& SharedMaterials::Of(engine::scene::Scene& scene) {
  return scene.GetCache<SharedMaterials>();
}

const StaticMaterials* SharedMaterials::Find(std::string_view look) const {
  const auto found = _pairs.find(look);
  return found == _pairs.end() ? nullptr : &found->second;
}

const StaticMaterials& SharedMaterials::GetOrMake(std::string_view look,
                                                  const std::function<StaticMaterials()>& make) {
  if (const StaticMaterials* pair = Find(look)) return *pair;
  // References handed out earlier stay valid, since inserting into a std::map moves no existing
  // entry.
  return _pairs.emplace(std::string(look), make()).first->second;
}

}  // namespace game::board
