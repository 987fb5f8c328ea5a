// The colours of the tool blocks. Tools are always Red or Blue; Any is what a mechanism that accepts
// every colour asks for.
#pragma once

#include <cstdint>

namespace game::board {

enum class ToolColor : int32_t { Any = 0, Red = 1, Blue = 2 };

}  // namespace game::board
