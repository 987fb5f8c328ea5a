// The tools a machine can build by name ("RedTool", "BlueTool", "AnyTool"): object templates that make
// a tool of that colour with its block and its box, as a level file's tool would be.
#pragma once

namespace engine::scene {
class Scene;
}

namespace game::presentation::looks {

void RegisterToolTemplates(engine::scene::Scene& scene);

}  // namespace game::presentation::looks
