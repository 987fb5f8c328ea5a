// A level as its file describes it, before any object exists: tiles, tools, wiring, decorations and
// the level info, each with the file line it came from. The parser fills it, the checks and the
// builder read it; it holds names and numbers only, so it can be inspected and compared freely.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/flow/field_table.h"

namespace game::flow {

// "file:line: message", the one shape every level problem is reported in.
struct LevelError {
  std::string file;
  int line = 0;
  std::string message;

  std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }
};

struct FieldAssignment {
  std::string name;
  FieldValue value;
  int line = 0;
};

struct TileDescription {
  std::string kind;
  // x and z are the cell, y the tile's base level.
  glm::ivec3 position{0};
  // Quarter turns clockwise seen from above: 1 turns the tile's local Top side to the world's Right.
  int rotation = 0;
  std::string label;
  std::vector<FieldAssignment> fields;
  int line = 0;
};

struct ToolDescription {
  // The cell the tool occupies: one above the top of the tile (or tool) it rests on.
  glm::ivec3 position{0};
  std::string label;
  // toolColor among them: the colour is written first on a tool line.
  std::vector<FieldAssignment> fields;
  int line = 0;
};

// Long-distance wiring: `to` joins the additional activity outputs of `from`.
struct WireDescription {
  std::string from;
  std::string to;
  int line = 0;
};

struct DecorationDescription {
  std::string name;
  glm::vec3 position{0.0f};
  int rotation = 0;
  float scale = 1.0f;
  int line = 0;
};

struct LevelDescription {
  // As messages name it: "content/levels/001.level", "levels/001.level".
  std::string file;
  bool hasLevelInfo = false;
  int levelInfoLine = 0;
  std::vector<FieldAssignment> levelInfo;
  std::vector<TileDescription> tiles;
  std::vector<ToolDescription> tools;
  std::vector<WireDescription> wires;
  std::vector<DecorationDescription> decorations;
};

}  // namespace game::flow
