// The achievements' pictures, drawn by our own code as vector shapes in a 24 × 24 box: one per
// achievement, and the padlock a locked one shows instead.
#pragma once

#include <memory>

#include "engine/ui/vector_shape.h"
#include "game/persistence/achievement.h"

namespace game::screens {

// The achievement's own picture; the padlock for None and values out of range.
std::shared_ptr<const engine::ui::VectorShape> GetAchievementIcon(persistence::Achievement achievement);
std::shared_ptr<const engine::ui::VectorShape> GetLockedAchievementIcon();

}  // namespace game::screens
