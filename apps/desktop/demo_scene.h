// A board built in code for looking at the renderer until the game's levels are wired in: tiles in
// two shared looks (batched), glowing tiles that pulse, a cube with a face that the arrow keys (or WASD)
// move, two tool blocks, drifting particles, the gradient background, a light and the game's camera
// angle. Escape quits.
#pragma once

namespace engine::scene {
class Scene;
}

namespace desktop {

void BuildDemoScene(engine::scene::Scene& scene);

}  // namespace desktop
