#include "game/player/zimbor_template.h"

#include "game/player/zimbor.h"

namespace game::player {

void RegisterZimborTemplate(engine::scene::Scene& scene) {
  scene.RegisterTemplate(ZIMBOR_TEMPLATE_NAME,
                         [](engine::scene::Object& object) { object.AddBehaviour<Zimbor>(); });
}

}  // namespace game::player
