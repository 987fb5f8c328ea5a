/*
 * Saves and loads the face-part numbers as a JSON object, with one table pairing keys and members
 * so that writing and reading cannot drift apart.
 */
#include "game/persistence/zimbor_customizations.h"

#include <utility>

namespace game::persistence {

// A field missing here is neither saved nor loaded; with fewer than 13 entries, the array would
// end in null names and members.
const std::array<ZimborCustomizations::Field, 13> ZimborCustomizations::FIELDS = {{
    {"skin", &ZimborCustomizations::skin},
    {"skinColor", &ZimborCustomizations::skinColor},
    {"mouth", &ZimborCustomizations::mouth},
    {"eyes", &ZimborCustomizations::eyes},
    {"eyebrows", &ZimborCustomizations::eyebrows},
    {"eyebrowsColor", &ZimborCustomizations::eyebrowsColor},
    {"glasses", &ZimborCustomizations::glasses},
    {"ears", &ZimborCustomizations::ears},
    {"earsColor", &ZimborCustomizations::earsColor},
    {"facialHair", &ZimborCustomizations::facialHair},
    {"facialHairColor", &ZimborCustomizations::facialHairColor},
    {"hair", &ZimborCustomizations::hair},
    {"hairColor", &ZimborCustomizations::hairColor},
}};

void ZimborCustomizations::Swap(ZimborCustomizations& other) {
  std::swap(*this, other);
}

engine::json::Json ZimborCustomizations::ToJson() const {
  engine::json::Json object = engine::json::Json::object();
  for (const Field& field : FIELDS) engine::json::WriteField(object, field.name, this->*field.member);
  return object;
}

// Reads straight into this object through the member pointers, so with "hair" the target is
// this->hair; no result is checked between fields, and earlier ones are not rolled back.
void ZimborCustomizations::ReadJson(const engine::json::Json& object, engine::json::Errors* errors) {
  for (const Field& field : FIELDS) engine::json::ReadField(object, field.name, this->*field.member, errors);
}

}  // namespace game::persistence
