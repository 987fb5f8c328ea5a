/*
 * Writes one level's record as a JSON object and reads it back; both directions must use the same
 * keys, or progress already saved is not found again.
 */
#include "game/persistence/level_data.h"

namespace game::persistence {

engine::json::Json LevelData::ToJson() const {
  engine::json::Json object = engine::json::Json::object();
  engine::json::WriteField(object, "completionTime", completionTime);
  engine::json::WriteField(object, "wasSkipped", wasSkipped);
  return object;
}

void LevelData::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  engine::json::ReadField(object, "completionTime", completionTime, errors);
  engine::json::ReadField(object, "wasSkipped", wasSkipped, errors);
}

}  // namespace game::persistence
