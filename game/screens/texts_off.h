// Pictures of the board alone: no story dialog opens and Zimbor makes no remark, as a player who has
// switched both off in the options sees it. Nothing is saved; the tools and the render tests use it.
#pragma once

namespace engine::scene {
class Scene;
}

namespace game::screens {

void TurnStoryAndRemarksOff(engine::scene::Scene& scene);

}  // namespace game::screens
