// The thirteen face-part numbers of Zimbor, kept twice by the saved game: the face he wears now (each a
// 1-based item or colour) and how many items and colours of each category are unlocked.
#pragma once

#include <array>
#include <cstdint>

#include "engine/json/json.h"

namespace game::persistence {

struct ZimborCustomizations {
  int32_t skin = 1;
  int32_t skinColor = 1;
  int32_t mouth = 1;
  int32_t eyes = 1;
  int32_t eyebrows = 1;
  int32_t eyebrowsColor = 1;
  int32_t glasses = 1;
  int32_t ears = 1;
  int32_t earsColor = 1;
  int32_t facialHair = 1;
  int32_t facialHairColor = 1;
  int32_t hair = 1;
  int32_t hairColor = 1;

  struct Field {
    const char* name;
    int32_t ZimborCustomizations::*member;
  };
  // Every field with its key, in declaration order (the order of the file).
  static const std::array<Field, 13> FIELDS;

  ZimborCustomizations Clone() const { return *this; }
  // All thirteen fields into `other`.
  void CopyTo(ZimborCustomizations& other) const { other = *this; }
  // Exchanges all thirteen fields with `other`.
  void Swap(ZimborCustomizations& other);

  bool operator==(const ZimborCustomizations&) const = default;

  engine::json::Json ToJson() const;
  void ReadJson(const engine::json::Json& object, engine::json::Errors* errors);
};

}  // namespace game::persistence
