/*
 * Registers a scene template for each entry of the tool table and looks up an entry's colour by
 * name. A template, when run, adds the tool behaviour, sets its colour, dresses it and attaches
 * its collider.
 */
#include "game/presentation/looks/tool_templates.h"

#include <string>

#include "engine/scene/scene.h"
#include "game/board/board_colliders.h"
#include "game/board/tool.h"
#include "game/presentation/looks/tool_model.h"

namespace game::presentation::looks {

board::ToolColor GetToolTemplateColor(std::string_view name) {
  for (const auto& [templateName, color] : TOOL_TEMPLATES) {
    if (templateName == name) return color;
  }
  return board::ToolColor::Red;
}

void RegisterToolTemplates(engine::scene::Scene& scene) {
  for (const auto& [name, color] : TOOL_TEMPLATES) {
    // A copy of the colour: clang 14 cannot capture a structured binding.
    scene.RegisterTemplate(std::string(name), [toolColor = color](engine::scene::Object& object) {
      board::Tool& tool = object.AddBehaviour<board::Tool>();
      // Must come before the dressing, which picks mesh and material by this field.
      tool.toolColor = toolColor;
      DressTool(tool);
      board::AttachToolCollider(tool);
    });
  }
}

}  // namespace game::presentation::looks
