// The game's version, shown in the credits and reported by the tools.
#pragma once

namespace game {

const char* GameVersion();

}  // namespace game
