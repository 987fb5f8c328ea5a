// One level's progress in a level set: its best completion time, or the fact that it was skipped. A
// level that was never completed keeps an infinite time.
#pragma once

#include <limits>

#include "engine/json/json.h"

namespace game::persistence {

struct LevelData {
  // Best completion time in seconds of unscaled play time; infinity until the level is completed.
  float completionTime = std::numeric_limits<float>::infinity();
  // Unlocked by skipping rather than by completing; a later completion clears it.
  bool wasSkipped = false;

  bool operator==(const LevelData&) const = default;

  engine::json::Json ToJson() const;
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
