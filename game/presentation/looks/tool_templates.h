// The tools a machine can build by name: object templates that make a tool of one colour with its
// block and its box, as a level file's tool would be. A constructor's `toolTemplate` names one.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/board/tool_color.h"

namespace engine::scene {
class Scene;
}

namespace game::presentation::looks {

// Each template's name and the colour of the tool it makes.
inline constexpr std::array<std::pair<std::string_view, board::ToolColor>, 3> TOOL_TEMPLATES{{
    {"RedTool", board::ToolColor::Red},
    {"BlueTool", board::ToolColor::Blue},
    {"AnyTool", board::ToolColor::Any},
}};

// The colour of the tool a template makes; Red for a name that is none of them.
board::ToolColor GetToolTemplateColor(std::string_view name);

void RegisterToolTemplates(engine::scene::Scene& scene);

}  // namespace game::presentation::looks
