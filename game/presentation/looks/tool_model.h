// The tool blocks' look: a rounded block in its colour, lighter and glowing while it is held, with a
// raised mark on every face (a ring on red tools, a cross on blue ones), so the two colours are told
// apart by shape too, whichever way the block has turned. One mesh and one material per colour.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/board/tool_color.h"

namespace game::board {
class Tool;
}

namespace game::presentation::looks {

class LookCache;

// Edge of the block: a little smaller than a cell, so stacked and carried tools read as blocks.
inline constexpr float TOOL_SIZE = 0.88f;

// The mark of a colour lying on y = 0 and facing up, `size` across and `height` thick: a ring for red,
// a cross for blue, nothing for Any. Tool buttons wear it too.
engine::render::Mesh MakeToolMark(board::ToolColor color, float size, float height);

std::shared_ptr<const engine::render::Mesh> GetToolMesh(LookCache& looks, board::ToolColor color);
// Unlit in "_Color", lit in "_ActiveColor"; the tool's glow toggler moves between the two.
std::shared_ptr<engine::render::Material> GetToolMaterial(LookCache& looks, board::ToolColor color);

// Gives the tool its colour's block. Call before the tool's set-up, which makes the colour's shared
// pair from this material; a tool whose colour changes later is dressed again to change its mark.
void DressTool(board::Tool& tool);

}  // namespace game::presentation::looks
