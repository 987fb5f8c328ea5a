// Dresses a level built from its file: every tile gets its kind's model and the parts its kind
// animates, every tool its block. It runs after the level's objects and fields exist and before the
// board's set-up, which makes the kinds' shared material pairs from these looks.
#pragma once

namespace engine::scene {
class Unit;
}

namespace game::presentation::looks {

void DressLevel(engine::scene::Unit& unit);

}  // namespace game::presentation::looks
