/*
 * Maps an achievement's enum value to its identifier by indexing a fixed table.
 */
#include "game/persistence/achievement_ids.h"

#include <array>

namespace game::persistence {
namespace {

// Position is the enum value, so entries must not be reordered. A missing entry would still
// compile and leave an empty identifier at the end.
constexpr std::array<std::string_view, ACHIEVEMENTS_COUNT> ACHIEVEMENT_IDS = {
    "zimbor-a00-newcube", "zimbor-a01-outcast", "zimbor-a02-results", "zimbor-a03-explore",
    "zimbor-a04-memoryc", "zimbor-a05-curious", "zimbor-a06-returns", "zimbor-a07-human00",
    "zimbor-a08-finaltt", "zimbor-a09-emergcy", "zimbor-a10-mindset", "zimbor-a11-puzzles",
    "zimbor-a12-isover0", "zimbor-a13-pmaster",
};

}  // namespace

std::string_view GetAchievementId(Achievement achievement) {
  const int index = static_cast<int>(achievement);
  // Refuses None (-1), which the cast to size_t would turn into a huge index.
  if (index < 0 || index >= ACHIEVEMENTS_COUNT) return {};
  return ACHIEVEMENT_IDS[static_cast<std::size_t>(index)];
}

}  // namespace game::persistence
