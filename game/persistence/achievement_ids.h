// The names the game services know each achievement by: eighteen characters each, fixed for good, since
// they name the report files already on players' servers.
#pragma once

#include <string_view>

#include "game/persistence/achievement.h"

namespace game::persistence {

inline constexpr int ACHIEVEMENTS_COUNT = 14;

// The identifier of achievements 0 to 13; empty for None and anything out of range.
std::string_view GetAchievementId(Achievement achievement);

}  // namespace game::persistence
