// The scenery a level file may place by name (`decoration Crystal at ...`): each name is an object
// template that builds its model and the decoration behaviour that animates it.
#pragma once

namespace engine::scene {
class Scene;
}

namespace game::presentation::decorations {

// "Crystal" bobs and spins on level time, "Windmill" turns its sails on real time, the
// "EncyclopediaIndicator0", "EncyclopediaIndicator1", ... bob over their tiles as a wave,
// "VoiceMonitor" shows the Voice's rings rippling on its flip-book screen, and "Daybreak" puts the
// whole picture in morning light (the "Daybreak" image effect) while its level is loaded.
void RegisterDecorationTemplates(engine::scene::Scene& scene);

}  // namespace game::presentation::decorations
