/*
 * Stores the two flags of one achievement as a JSON object and reads them back.
 */
#include "game/persistence/achievement_data.h"

namespace game::persistence {

engine::json::Json AchievementData::ToJson() const {
  engine::json::Json object = engine::json::Json::object();
  engine::json::WriteField(object, "isUnlocked", isUnlocked);
  engine::json::WriteField(object, "isPending", isPending);
  return object;
}

// The keys must match those ToJson writes, or a saved flag would not come back on loading.
void AchievementData::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  engine::json::ReadField(object, "isUnlocked", isUnlocked, errors);
  engine::json::ReadField(object, "isPending", isPending, errors);
}

}  // namespace game::persistence
