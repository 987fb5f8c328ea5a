// The authored fields of one kind of level object (a tile kind, the tool, the level info): for each
// field its name as level files spell it, the type of value it takes, and a typed setter that writes a
// parsed value into the behaviour. Level files are checked against these tables before anything is built.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace game::board {
class Tile;
class Tool;
}  // namespace game::board

namespace game::flow {

enum class FieldType {
  Int,          // 32-bit whole number: 3, -1
  Float,        // 0.5, -2, 1e-3
  Bool,         // true, false
  Enum,         // a member name: Toggle
  EnumList,     // member names separated by commas: DialogZimbor1,DialogZimbor3
  Color,        // #rrggbb or #rrggbbaa
  Directions,   // a set of sides as letters L T R B, or none
  String,       // one word (a template name)
  TileRef,      // the label of a tile
  TileRefList,  // labels of tiles separated by commas
  ToolRef,      // the label of a tool
};

// A set of a tile's local sides, as level files write them ("LT", "none").
struct DirectionSet {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  bool operator==(const DirectionSet&) const = default;
};

// A value read from a level file, already checked against its field's type.
struct FieldValue {
  FieldType type = FieldType::Int;
  int32_t integer = 0;             // Int, Bool (0 or 1), Enum (the member's value)
  float real = 0.0f;               // Float
  glm::vec4 color{1.0f};           // Color, RGBA in 0..1
  DirectionSet directions;         // Directions
  std::vector<int32_t> integers;   // EnumList
  std::vector<std::string> words;  // String and TileRef/ToolRef (one word), TileRefList (several)
};

// Finds an object of the level being built by its label; nullptr when no object carries it.
using LabelLookup = std::function<engine::scene::Object*(const std::string& label)>;
using FieldSetter =
    std::function<void(engine::scene::Behaviour& target, const FieldValue& value, const LabelLookup& lookup)>;

// The member names of an enumeration as level files spell them.
template <class E>
struct EnumNames {
  std::string typeName;
  std::vector<std::pair<std::string, E>> members;
};

// The name a level file gives the value, or "" for a value the table lacks.
template <class E>
std::string NameOf(const EnumNames<E>& names, E value) {
  for (const auto& [name, member] : names.members) {
    if (member == value) return name;
  }
  return {};
}

struct FieldSpec {
  std::string name;
  FieldType type = FieldType::Int;
  // Enum and EnumList: the accepted names and their values; a String field with names takes only those.
  std::string enumTypeName;
  std::vector<std::pair<std::string, int32_t>> enumMembers;
  // TileRef and TileRefList narrowed to one tile class (none: any tile).
  std::optional<std::type_index> refClass;
  // Int and Float: the smallest and largest accepted value.
  std::optional<double> minimum;
  std::optional<double> maximum;
  // Empty for fields that are declared (checked in files) but not yet applied to any object.
  FieldSetter set;
};

// Reads the text of a value ("0.5", "#ff8800", "LT", "B1,B2") for a field; on failure explains why.
bool ParseFieldValue(const FieldSpec& spec, std::string_view text, FieldValue& value, std::string& error);

// Whole numbers and decimals as level files write them: no spaces, an optional sign; never NaN or infinite.
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseFloat32(std::string_view text, float& out);

// Labels name tiles and tools for references: letters, digits, '_' and '-'.
bool IsValidLabel(std::string_view text);

// "Regular, Sticky, Toggle or Tool".
std::string DescribeEnumMembers(const FieldSpec& spec);

template <class D>
concept SideFlags = requires(D d) {
  { d.left } -> std::convertible_to<bool>;
  { d.top } -> std::convertible_to<bool>;
  { d.right } -> std::convertible_to<bool>;
  { d.bottom } -> std::convertible_to<bool>;
};

class FieldTable {
 public:
  const std::vector<FieldSpec>& GetFields() const { return _fields; }
  const FieldSpec* Find(std::string_view name) const;

  // Each Add binds a field to a member of the behaviour class Owner; the value type picks the file type.
  template <class Owner>
  FieldSpec& Add(std::string name, int32_t Owner::*member) {
    return Insert<Owner>(std::move(name), FieldType::Int,
                         [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                           owner.*member = value.integer;
                         });
  }
  template <class Owner>
  FieldSpec& Add(std::string name, float Owner::*member) {
    return Insert<Owner>(
        std::move(name), FieldType::Float,
        [member](Owner& owner, const FieldValue& value, const LabelLookup&) { owner.*member = value.real; });
  }
  template <class Owner>
  FieldSpec& Add(std::string name, bool Owner::*member) {
    return Insert<Owner>(std::move(name), FieldType::Bool,
                         [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                           owner.*member = value.integer != 0;
                         });
  }
  template <class Owner>
  FieldSpec& Add(std::string name, glm::vec4 Owner::*member) {
    return Insert<Owner>(
        std::move(name), FieldType::Color,
        [member](Owner& owner, const FieldValue& value, const LabelLookup&) { owner.*member = value.color; });
  }
  template <class Owner>
  FieldSpec& Add(std::string name, std::string Owner::*member) {
    return Insert<Owner>(std::move(name), FieldType::String,
                         [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                           owner.*member = value.words.empty() ? std::string() : value.words.front();
                         });
  }
  template <class Owner, SideFlags D>
  FieldSpec& Add(std::string name, D Owner::*member) {
    return Insert<Owner>(std::move(name), FieldType::Directions,
                         [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                           D& sides = owner.*member;
                           sides.left = value.directions.left;
                           sides.top = value.directions.top;
                           sides.right = value.directions.right;
                           sides.bottom = value.directions.bottom;
                         });
  }
  // A reference to one tile (of any kind, or of the class Target) or to the tool, by label.
  template <class Owner, class Target>
  FieldSpec& Add(std::string name, Target* Owner::*member) {
    constexpr bool isTool = std::is_same_v<Target, board::Tool>;
    FieldSpec& spec =
        Insert<Owner>(std::move(name), isTool ? FieldType::ToolRef : FieldType::TileRef,
                      [member](Owner& owner, const FieldValue& value, const LabelLookup& lookup) {
                        owner.*member = nullptr;
                        if (value.words.empty()) return;
                        if (engine::scene::Object* object = lookup(value.words.front())) {
                          owner.*member = object->GetBehaviour<Target>();
                        }
                      });
    if constexpr (!isTool && !std::is_same_v<Target, board::Tile>)
      spec.refClass = std::type_index(typeid(Target));
    return spec;
  }
  // Several tiles by label; the values are appended to what the member already holds.
  template <class Owner, class Target>
  FieldSpec& Add(std::string name, std::vector<Target*> Owner::*member) {
    FieldSpec& spec =
        Insert<Owner>(std::move(name), FieldType::TileRefList,
                      [member](Owner& owner, const FieldValue& value, const LabelLookup& lookup) {
                        for (const std::string& label : value.words) {
                          engine::scene::Object* object = lookup(label);
                          Target* target = object ? object->GetBehaviour<Target>() : nullptr;
                          if (target) (owner.*member).push_back(target);
                        }
                      });
    if constexpr (!std::is_same_v<Target, board::Tile>) spec.refClass = std::type_index(typeid(Target));
    return spec;
  }
  template <class Owner, class E>
  requires std::is_enum_v<E> FieldSpec& Add(std::string name, E Owner::*member, const EnumNames<E>& names) {
    FieldSpec& spec = Insert<Owner>(std::move(name), FieldType::Enum,
                                    [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                                      owner.*member = static_cast<E>(value.integer);
                                    });
    SetEnumNames(spec, names);
    return spec;
  }
  template <class Owner, class E>
  requires std::is_enum_v<E> FieldSpec& Add(std::string name, std::vector<E> Owner::*member,
                                            const EnumNames<E>& names) {
    FieldSpec& spec = Insert<Owner>(std::move(name), FieldType::EnumList,
                                    [member](Owner& owner, const FieldValue& value, const LabelLookup&) {
                                      std::vector<E>& list = owner.*member;
                                      list.clear();
                                      for (int32_t item : value.integers)
                                        list.push_back(static_cast<E>(item));
                                    });
    SetEnumNames(spec, names);
    return spec;
  }

  // A field that files may carry and that is checked, but that no object receives yet: for kinds whose
  // class does not exist so far.
  FieldSpec& Declare(std::string name, FieldType type);
  // An enumeration whose type does not exist yet: members in value order from 0.
  FieldSpec& DeclareEnum(std::string name, FieldType type, std::string typeName,
                         std::vector<std::string> members);
  template <class E>
  FieldSpec& Declare(std::string name, FieldType type, const EnumNames<E>& names) {
    FieldSpec& spec = Declare(std::move(name), type);
    SetEnumNames(spec, names);
    return spec;
  }

 private:
  template <class Owner, class Write>
  FieldSpec& Insert(std::string name, FieldType type, Write write) {
    FieldSpec& spec = Declare(std::move(name), type);
    spec.set = [write](engine::scene::Behaviour& target, const FieldValue& value, const LabelLookup& lookup) {
      if (auto* owner = dynamic_cast<Owner*>(&target)) write(*owner, value, lookup);
    };
    return spec;
  }
  template <class E>
  static void SetEnumNames(FieldSpec& spec, const EnumNames<E>& names) {
    spec.enumTypeName = names.typeName;
    spec.enumMembers.clear();
    for (const auto& [memberName, member] : names.members) {
      spec.enumMembers.emplace_back(memberName, static_cast<int32_t>(member));
    }
  }

  std::vector<FieldSpec> _fields;
};

}  // namespace game::flow
