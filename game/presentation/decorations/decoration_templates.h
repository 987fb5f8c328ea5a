// The scenery a level file may place by name (`decoration Crystal at ...`): each name is an object
// template that builds its model and the decoration behaviour that animates it.
#pragma once

namespace engine::scene {
class Scene;
}

namespace game::presentation::decorations {

// "Crystal" bobs and spins on level time, "Windmill" turns its sails on real time, and the
// "EncyclopediaIndicator0", "EncyclopediaIndicator1", ... bob over their tiles as a wave.
void RegisterDecorationTemplates(engine::scene::Scene& scene);

}  // namespace game::presentation::decorations
