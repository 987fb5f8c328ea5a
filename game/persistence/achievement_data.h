// One achievement's state in the saved game: earned, and whether the game services have yet to confirm
// the report. Entry k of the list belongs to the achievement with value k.
#pragma once

#include "engine/json/json.h"

namespace game::persistence {

struct AchievementData {
  bool isUnlocked = false;
  // Earned, but the report has not been accepted yet; it is sent again after the next sign-in.
  bool isPending = false;

  bool operator==(const AchievementData&) const = default;

  engine::json::Json ToJson() const;
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
