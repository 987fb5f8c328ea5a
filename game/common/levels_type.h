// The two sets of numbered levels: the story, played in order and grouped into chapters, and the
// puzzles, open once the story has got far enough. Progress is kept per set.
#pragma once

#include <cstdint>

namespace game::common {

enum class LevelsType : int32_t { Story = 0, Puzzles = 1 };

}  // namespace game::common
