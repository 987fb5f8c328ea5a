// A record's fields written down once, as a table of keys and members, so that what a record writes
// and what it reads back cannot drift apart: every field is written and read under its key, in the
// table's order (the key order of the file).
#pragma once

#include <tuple>
#include <utility>

#include "engine/json/json.h"

namespace engine::json {

// One field: the key it is stored under and the member of Record that holds it.
template <class Record, class Value>
struct RecordField {
  const char* key;
  Value Record::*member;
};
// Spelled out for compilers without deduction for aggregates (the web build's).
template <class Record, class Value>
RecordField(const char*, Value Record::*) -> RecordField<Record, Value>;

// Fields of one record, each a RecordField (or a type built on one, carrying more about the field).
template <class... Fields>
class RecordFields {
 public:
  constexpr explicit RecordFields(Fields... fields) : _fields(std::move(fields)...) {}

  // Calls visit(field) for each field in order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    std::apply([&](const Fields&... field) { (visit(field), ...); }, _fields);
  }

  template <class Record>
  Json Write(const Record& record) const {
    Json object = Json::object();
    ForEach([&](const auto& field) { WriteField(object, field.key, record.*field.member); });
    return object;
  }

  // Read over the record, as ReadField reads: absent keys leave their fields.
  template <class Record>
  void Read(const Json& object, Record& record, Errors* errors) const {
    ForEach([&](const auto& field) { ReadField(object, field.key, record.*field.member, errors); });
  }

 private:
  std::tuple<Fields...> _fields;
};

}  // namespace engine::json
