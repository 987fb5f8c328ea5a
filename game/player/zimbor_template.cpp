/*
 * Registers a scene template whose callback adds the Zimbor behaviour to an object, then dresses
 * the object and gives that same behaviour its sounds.
 */
#include "game/player/zimbor_template.h"

#include "game/player/zimbor.h"
#include "game/presentation/looks/zimbor_model.h"
#include "game/presentation/sounds/assign_sounds.h"

namespace game::player {

void RegisterZimborTemplate(engine::scene::Scene& scene) {
  scene.RegisterTemplate(ZIMBOR_TEMPLATE_NAME, [](engine::scene::Object& object) {
    Zimbor& zimbor = object.AddBehaviour<Zimbor>();
    presentation::looks::DressZimbor(object);
    presentation::sounds::AssignSounds(zimbor);
  });
}

}  // namespace game::player
