/*
 * Builds the cloud copy from the device record and turns it into JSON and back. One constant table
 * ties each cloud member to its JSON key and to the device member it comes from, and copying,
 * writing and reading all walk that table. A new cloud field therefore needs a row there, or it is
 * neither copied, stored nor read back.
 */
#include "game/persistence/cloud_saved_game.h"

#include "engine/json/record_fields.h"
#include "game/persistence/saved_game_record.h"

namespace game::persistence {

namespace {

// A field of the cloud copy and the device record's field it is taken from.
template <class Value>
struct CloudField : engine::json::RecordField<CloudSavedGame, Value> {
  Value SavedGameRecord::*deviceMember;
};

// Value is deduced from both member pointers, so a row that pairs members of different types does
// not compile.
template <class Value>
constexpr CloudField<Value> Field(const char* key, Value CloudSavedGame::*member,
                                  Value SavedGameRecord::*deviceMember) {
  // The inner braces fill the RecordField base, the outer ones add the device member.
  return {{key, member}, deviceMember};
}

// Every field, in the cloud record's key order.
constexpr engine::json::RecordFields CLOUD_FIELDS(
    Field("currentZimborCustomizations", &CloudSavedGame::currentZimborCustomizations,
          &SavedGameRecord::currentZimborCustomizations),
    Field("unlockedZimborCustomizations", &CloudSavedGame::unlockedZimborCustomizations,
          &SavedGameRecord::unlockedZimborCustomizations),
    Field("lastUnlockedEncyclopediaEntry", &CloudSavedGame::lastUnlockedEncyclopediaEntry,
          &SavedGameRecord::lastUnlockedEncyclopediaEntry),
    Field("unlockedEncyclopediaEntries", &CloudSavedGame::unlockedEncyclopediaEntries,
          &SavedGameRecord::unlockedEncyclopediaEntries),
    Field("arePuzzlesUnlocked", &CloudSavedGame::arePuzzlesUnlocked, &SavedGameRecord::arePuzzlesUnlocked),
    Field("levelsData", &CloudSavedGame::levelsData, &SavedGameRecord::levelsData),
    Field("puzzlesLevelsData", &CloudSavedGame::puzzlesLevelsData, &SavedGameRecord::puzzlesLevelsData),
    Field("showLevelsButton", &CloudSavedGame::showLevelsButton, &SavedGameRecord::showLevelsButton),
    Field("levelsHintsUsed", &CloudSavedGame::levelsHintsUsed, &SavedGameRecord::levelsHintsUsed),
    Field("puzzlesLevelsHintsUsed", &CloudSavedGame::puzzlesLevelsHintsUsed,
          &SavedGameRecord::puzzlesLevelsHintsUsed));

}  // namespace

CloudSavedGame CloudSavedGame::From(const SavedGameRecord& record) {
  CloudSavedGame cloud;
  // The lambda is generic because the rows differ in their value type. For the levelsData row it
  // runs cloud.levelsData = record.levelsData, which copies the whole list, so later changes to
  // the record do not reach the cloud copy.
  CLOUD_FIELDS.ForEach([&](const auto& field) { cloud.*field.member = record.*field.deviceMember; });
  return cloud;
}

engine::json::Json CloudSavedGame::ToJson() const {
  return CLOUD_FIELDS.Write(*this);
}

void CloudSavedGame::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  CLOUD_FIELDS.Read(object, *this, errors);
}

}  // namespace game::persistence
