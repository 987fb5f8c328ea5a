// The shared on and off material pairs of one scene, one pair per look: made by the first object of that
// look and kept as long as the scene, so a second game in the same process makes its own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/board/static_materials.h"

namespace engine::scene {
class Scene;
}

namespace game::board {

class SharedMaterials {
 public:
  static SharedMaterials& Of(engine::scene::Scene& scene);

  // The pair of that look, or nullptr before the first object of the look was set up.
  const StaticMaterials* Find(std::string_view look) const;
  // The pair of that look, made by `make` when this is the first object of the look.
  const StaticMaterials& GetOrMake(std::string_view look, const std::function<StaticMaterials()>& make);

 private:
  std::map<std::string, StaticMaterials, std::less<>> _pairs;
};

}  // namespace game::board
