/*
 * Registers one scene template per tool colour, each a callback that turns an object into a
 * coloured tool with its model and collider.
 */
#include "game/presentation/looks/tool_templates.h"

#include "engine/scene/scene.h"
#include "game/board/board_colliders.h"
#include "game/board/tool.h"
#include "game/presentation/looks/tool_model.h"

namespace game::presentation::looks {

namespace {

void RegisterToolTemplate(engine::scene::Scene& scene, const char* name, board::ToolColor color) {
  // Captured by value, so the callback stays valid after this call's parameters are gone.
  scene.RegisterTemplate(name, [color](engine::scene::Object& object) {
    board::Tool& tool = object.AddBehaviour<board::Tool>();
    // Set before dressing, since DressTool is handed only the tool, not the colour.
    tool.toolColor = color;
    DressTool(tool);
    board::AttachToolCollider(tool);
  });
}

}  // namespace

void RegisterToolTemplates(engine::scene::Scene& scene) {
  // Machines build by these names, so renaming one means changing whatever asks for it.
  RegisterToolTemplate(scene, "RedTool", board::ToolColor::Red);
  RegisterToolTemplate(scene, "BlueTool", board::ToolColor::Blue);
  RegisterToolTemplate(scene, "AnyTool", board::ToolColor::Any);
}

}  // namespace game::presentation::looks
