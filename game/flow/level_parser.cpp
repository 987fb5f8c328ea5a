/*
 * Turns the text of a level file into a level description and a list of errors, each with its line
 * number. Lines are read once from top to bottom: the comment is cut off, the rest split into
 * words, and the first word picks the reader. Rows of an open layer are collected until it closes,
 * then stamped from the legend entries defined so far. A mistake is recorded and reading goes on,
 * so one run can report many. References between labels are checked after the last line, because a
 * field or wire may name a label defined further down.
 */
#include "game/flow/level_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace game::flow {
namespace {

constexpr char EMPTY_CELL = '.';
// A new kind of line needs a word here as well as a branch in ParseLine. Without it, such a line
// after a forgotten 'end' would be taken for a row of the grid. 'end' is left out because it
// closes a layer and starts nothing.
const std::vector<std::string> KEYWORDS = {"level", "tile", "tool", "legend", "layer", "wire", "decoration"};

bool IsKeyword(std::string_view word) {
  return std::find(KEYWORDS.begin(), KEYWORDS.end(), word) != KEYWORDS.end();
}

// Editors on some systems start a UTF-8 file with a byte-order mark.
std::string_view SkipByteOrderMark(std::string_view text) {
  // substr stops at the end of the text, so a file shorter than three bytes is compared as it is
  // and returned whole.
  return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}
// Must equal the name RegisterToolFields gives the colour, since ReadTool finds the spec by it.
constexpr std::string_view TOOL_COLOR_FIELD = "toolColor";

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Cuts a line at its comment: '#' at the start or after a space or tab (so "#ff8800" stays a colour).
std::string_view StripComment(std::string_view line) {
  // This runs before the kind of line is known, on grid rows too. That is why '#' cannot serve as
  // a legend character: at the start of a row it would cut the whole row away.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// The words are views into the level text, not copies, so they last no longer than that text.
std::vector<std::string_view> Tokenize(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave start at the end of the line with nothing after it. The test keeps an
    // empty word out, so callers may rely on each token having at least one character.
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// Edits (insert, delete, replace, swap of neighbours) between two words, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // The casts matter for bytes above 127: tolower is undefined for a negative char.
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // d[i][j] is the number of edits that turn the first i characters of a into the first j of b.
  // Row and column 0 stand for the empty word, hence the extra one in each size.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // Two neighbours that are crossed over cost one edit instead of two replacements. For "tiel"
      // and "tile" the last two letters match crosswise, so the result is d[2][2] + 1 = 1.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// " (did you mean ButtonTile?)" when one known name is a slip of the pen away; short words get no
// guesses, since almost anything is one edit from them.
std::string Suggest(std::string_view word, const std::vector<std::string>& known) {
  // Up to two characters allow no edits, three to five allow one, longer words two. A slip in case
  // alone has distance 0, so "Tile" still leads to "tile".
  const std::size_t allowed = word.size() <= 2 ? 0 : word.size() <= 5 ? 1 : 2;
  std::size_t best = allowed + 1;
  const std::string* found = nullptr;
  for (const std::string& name : known) {
    const std::size_t distance = EditDistance(word, name);
    // Starting at allowed + 1 shuts out names that are too far away. The strict comparison keeps
    // the earlier name when two are equally close.
    if (distance < best) {
      best = distance;
      found = &name;
    }
  }
  return found ? " (did you mean " + *found + "?)" : "";
}

std::vector<std::string> FieldNames(const FieldTable& table) {
  std::vector<std::string> names;
  for (const FieldSpec& spec : table.GetFields()) names.push_back(spec.name);
  return names;
}

// The field types whose values are labels. A new reference type must be added here, or
// CheckLevelReferences passes over its fields.
bool IsReference(FieldType type) {
  return type == FieldType::TileRef || type == FieldType::TileRefList || type == FieldType::ToolRef;
}

struct Option {
  std::string_view key;
  std::string_view value;
};

// A legend entry: a tile or tool line without its position, stamped wherever its character stands.
struct LegendEntry {
  bool isTool = false;
  TileDescription tile;
  ToolDescription tool;
  // Used for tools alone; a tile entry leaves it at 1.
  int stack = 1;
  int line = 0;
  // 0 means not placed yet, which cannot be mistaken for a real line because lines are numbered
  // from 1. It is what holds a labelled entry to a single use.
  int firstUseLine = 0;
  // Its own line already reported what is wrong; the grid stays quiet about its uses.
  bool broken = false;
};

// A layer while its rows are being collected. The z of a row depends on how many rows follow it,
// so nothing can be placed before the layer closes.
struct LayerBlock {
  int line = 0;
  int y = 0;
  int x0 = 0;
  int z0 = 0;
  struct Row {
    int line = 0;
    // The raw text of the row rather than its words; FinishLayer skips the blanks itself.
    std::string_view cells;
  };
  std::vector<Row> rows;
};

// Reads one file, once: Run moves the result out at the end. The text and the registry are held by
// view and by reference, so both must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file, const TileKindRegistry& registry)
      : _text(SkipByteOrderMark(text)), _registry(registry) {
    _result.level.file = file;
    // Kept for the suggestions when a tile kind is misspelled.
    for (const auto& kind : registry.GetKinds()) _kindNames.push_back(kind->name);
  }

  ParsedLevel Run() {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < _text.size()) {
      std::size_t end = _text.find('\n', start);
      // The last line may lack a newline. Then end is the size of the text, and start = end + 1
      // finishes the loop.
      if (end == std::string_view::npos) end = _text.size();
      std::string_view line = _text.substr(start, end - start);
      // Files with Windows line ends leave a '\r' here, which would otherwise stick to the last
      // word or count as a cell of the grid.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber;
      ParseLine(lineNumber, StripComment(line));
      start = end + 1;
    }
    if (_layer) {
      Error(_layer->line, "the layer is never closed: the file ends on line " + std::to_string(lineNumber) +
                              " without 'end'");
      // The unclosed layer is stamped all the same. Otherwise each reference to a label placed by
      // it would add an error about an undefined label.
      FinishLayer();
    }
    // Has to come last: labels may be used above the line that defines them, and this step also
    // sorts the errors.
    CheckReferences();
    return std::move(_result);
  }

 private:
  void Error(int line, std::string message) {
    _result.errors.push_back({_result.level.file, line, std::move(message)});
  }

  void ParseLine(int line, std::string_view text) {
    const std::vector<std::string_view> tokens = Tokenize(text);
    // Blank and comment-only lines are dropped inside a layer too, so they do not count as rows
    // and do not shift the rows above them in z.
    if (tokens.empty()) return;
    const std::string_view keyword = tokens.front();
    if (_layer) {
      if (tokens.size() == 1 && keyword == "end") {
        FinishLayer();
        return;
      }
      // A forgotten 'end' would turn the rest of the file into rows; a keyword line closes the layer.
      if (tokens.size() == 1 || !IsKeyword(keyword)) {
        // A keyword standing alone also lands here, because a word such as "tile" may be a row
        // made of the legend characters t, i, l and e.
        _layer->rows.push_back({line, text});
        return;
      }
      Error(_layer->line, "the layer is not closed with 'end' before line " + std::to_string(line));
      // With the layer closed, the same line goes on below and is read as an ordinary line.
      FinishLayer();
    }
    if (keyword == "level") return ParseLevelInfo(line, tokens);
    if (keyword == "tile") return ParseTileLine(line, tokens);
    if (keyword == "tool") return ParseToolLine(line, tokens);
    if (keyword == "legend") return ParseLegend(line, tokens);
    if (keyword == "layer") return StartLayer(line, tokens);
    if (keyword == "wire") return ParseWire(line, tokens);
    if (keyword == "decoration") return ParseDecoration(line, tokens);
    if (keyword == "end") return Error(line, "'end' without a layer to close");
    Error(line, "unknown line " + Quoted(keyword) +
                    " (a line starts with level, tile, tool, legend, layer, wire or decoration)" +
                    Suggest(keyword, KEYWORDS));
  }

  // ---- Pieces shared by the line kinds ----

  // "key=value" words from `first` on; false (with errors) when one is not of that shape or repeats.
  bool ReadOptions(int line, const std::vector<std::string_view>& tokens, std::size_t first,
                   std::vector<Option>& options) {
    bool ok = true;
    for (std::size_t i = first; i < tokens.size(); ++i) {
      const std::size_t equals = tokens[i].find('=');
      // The first '=' splits the word, so a value may contain more of them. A word with nothing
      // before the '=' is refused, while an empty value passes and is left to whoever reads that
      // field.
      if (equals == std::string_view::npos || equals == 0) {
        Error(line, "expected field=value, not " + Quoted(tokens[i]));
        ok = false;
        continue;
      }
      const Option option{tokens[i].substr(0, equals), tokens[i].substr(equals + 1)};
      const bool repeated = std::any_of(options.begin(), options.end(),
                                        [&](const Option& other) { return other.key == option.key; });
      // The first value stands and the repeat is dropped. The remaining words are still read, so
      // all mistakes of this shape on the line are reported together.
      if (repeated) {
        Error(line, std::string(option.key) + " is given twice");
        ok = false;
        continue;
      }
      options.push_back(option);
    }
    return ok;
  }

  // Appends to fields just when the value parses, so the list holds no half-read values. The line
  // is stored along with it because the later reference check reports errors by it.
  bool ReadField(int line, const FieldSpec& spec, std::string_view text,
                 std::vector<FieldAssignment>& fields) {
    FieldAssignment assignment{spec.name, {}, line};
    std::string error;
    if (!ParseFieldValue(spec, text, assignment.value, error)) {
      Error(line, error);
      return false;
    }
    fields.push_back(std::move(assignment));
    return true;
  }

  // On failure out is left as it was, which for a fresh description is its default.
  bool ReadCoordinate(int line, std::string_view text, const char* axis, int& out) {
    int32_t value = 0;
    if (!ParseInt32(text, value)) {
      Error(line, "bad whole number " + Quoted(text) + " for " + axis);
      return false;
    }
    if (value < -MAX_COORDINATE || value > MAX_COORDINATE) {
      Error(line, std::string(axis) + " must lie between -" + std::to_string(MAX_COORDINATE) + " and " +
                      std::to_string(MAX_COORDINATE) + ", not " + std::string(text));
      return false;
    }
    out = value;
    return true;
  }

  // "at x y z" starting at tokens[at]; advances `at` past it.
  bool ReadPosition(int line, const std::vector<std::string_view>& tokens, std::size_t& at,
                    glm::ivec3& position) {
    // The message quotes the word before `at`, so callers must pass an index of at least 1.
    if (at >= tokens.size() || tokens[at] != "at") {
      Error(line, "expected 'at x y z' after " + Quoted(tokens[at - 1]));
      // Moving to the end leaves ReadOptions nothing to read; otherwise the stray words would each
      // be reported again as not being field=value.
      at = tokens.size();
      return false;
    }
    // The three numbers sit at at + 1 to at + 3. "tile K at 1 2" has 5 words with at = 2, and 2 +
    // 3 >= 5 reports the missing one.
    if (at + 3 >= tokens.size()) {
      Error(line, "expected three whole numbers after 'at' (x, y and z)");
      at = tokens.size();
      return false;
    }
    bool ok = ReadCoordinate(line, tokens[at + 1], "x", position.x);
    // The call stands before `&& ok` so that it runs even after a bad x. Swapped round, the errors
    // for y and z would be hidden.
    ok = ReadCoordinate(line, tokens[at + 2], "y", position.y) && ok;
    ok = ReadCoordinate(line, tokens[at + 3], "z", position.z) && ok;
    at += 4;
    return ok;
  }

  bool ReadRotation(int line, std::string_view text, int& rotation) {
    int32_t value = 0;
    // Values are not wrapped round: 4 is an error, not another way to write 0.
    if (!ParseInt32(text, value) || value < 0 || value > 3) {
      Error(line, "rot must be 0, 1, 2 or 3 (quarter turns clockwise), not " + Quoted(text));
      return false;
    }
    rotation = value;
    return true;
  }

  bool ReadLabel(int line, std::string_view text, std::string& label) {
    if (!IsValidLabel(text)) {
      Error(line, "bad label " + Quoted(text) + " (labels are letters, digits, '_' and '-')");
      return false;
    }
    label = std::string(text);
    return true;
  }

  // Tiles and tools share one set of labels, so a tool cannot take a tile's label. This just
  // looks; the caller records the label afterwards.
  bool CheckLabelFree(int line, const std::string& label) {
    const auto found = _labels.find(label);
    if (found == _labels.end()) return true;
    Error(line, "label " + Quoted(label) + " is already used on line " + std::to_string(found->second));
    return false;
  }

  // ---- level ----

  void ParseLevelInfo(int line, const std::vector<std::string_view>& tokens) {
    // Settings may be spread over several `level` lines, which add up. The line of the first one
    // is kept.
    if (!_result.level.hasLevelInfo) {
      _result.level.hasLevelInfo = true;
      _result.level.levelInfoLine = line;
    }
    // A bare `level` line is a level with every setting at its default.
    if (tokens.size() == 1) return;
    std::vector<Option> options;
    // The result is not needed: the options that were well formed are still read, and the errors
    // are already recorded.
    ReadOptions(line, tokens, 1, options);
    const FieldTable& table = _registry.LevelInfoFields();
    for (const Option& option : options) {
      const FieldSpec* spec = table.Find(option.key);
      if (!spec) {
        Error(line, "unknown level field " + Quoted(option.key) + Suggest(option.key, FieldNames(table)));
        continue;
      }
      // ReadOptions sees repeats within one line; this search finds a field that an earlier
      // `level` line has set.
      const auto earlier =
          std::find_if(_result.level.levelInfo.begin(), _result.level.levelInfo.end(),
                       [&](const FieldAssignment& assignment) { return assignment.name == spec->name; });
      if (earlier != _result.level.levelInfo.end()) {
        Error(line, spec->name + " is already set on line " + std::to_string(earlier->line));
        continue;
      }
      ReadField(line, *spec, option.value, _result.level.levelInfo);
    }
  }

  // ---- tile ----

  // `tile <Kind> at x y z options` or, in a legend, `<Kind> options`: tokens[at] is the kind.
  bool ReadTile(int line, const std::vector<std::string_view>& tokens, std::size_t at, bool withPosition,
                TileDescription& tile) {
    tile.line = line;
    if (at >= tokens.size()) {
      Error(line, "expected a tile kind");
      return false;
    }
    const TileKind* kind = _registry.Find(tokens[at]);
    if (!kind) {
      Error(line, "unknown tile kind " + Quoted(tokens[at]) + Suggest(tokens[at], _kindNames));
      return false;
    }
    // Set once the kind is known to the registry. ParseTileLine takes an empty kind as the sign
    // that there is no tile to record.
    tile.kind = kind->name;
    ++at;
    bool ok = true;
    if (withPosition) ok = ReadPosition(line, tokens, at, tile.position);
    std::vector<Option> options;
    ok = ReadOptions(line, tokens, at, options) && ok;
    for (const Option& option : options) {
      // `rot` and `label` are taken before the field tables are asked, so a field registered under
      // either name could not be reached from a tile line.
      if (option.key == "rot") {
        ok = ReadRotation(line, option.value, tile.rotation) && ok;
        continue;
      }
      if (option.key == "label") {
        ok = ReadLabel(line, option.value, tile.label) && ok;
        continue;
      }
      const FieldSpec* spec = _registry.FindTileField(*kind, option.key);
      if (!spec) {
        // The suggestion draws on all that this tile accepts: the kind's own fields, the shared
        // ones and the two words handled above.
        std::vector<std::string> known = FieldNames(kind->fields);
        for (const std::string& name : FieldNames(_registry.TileFields())) known.push_back(name);
        known.push_back("rot");
        known.push_back("label");
        Error(line,
              "unknown field " + Quoted(option.key) + " for " + kind->name + Suggest(option.key, known));
        ok = false;
        continue;
      }
      ok = ReadField(line, *spec, option.value, tile.fields) && ok;
    }
    return ok;
  }

  void AddTile(TileDescription tile) {
    if (!tile.label.empty()) {
      // A tile with a label already in use is not added, so the label goes on meaning the first
      // one.
      if (!CheckLabelFree(tile.line, tile.label)) return;
      _labels[tile.label] = tile.line;
    }
    _result.level.tiles.push_back(std::move(tile));
  }

  // A line with mistakes is still recorded (without its bad values), so its label and references are
  // checked too; the file is invalid anyway and will not be built.
  void ParseTileLine(int line, const std::vector<std::string_view>& tokens) {
    TileDescription tile;
    ReadTile(line, tokens, 1, true, tile);
    if (!tile.kind.empty()) AddTile(std::move(tile));
  }

  // ---- tool ----

  bool ReadTool(int line, const std::vector<std::string_view>& tokens, std::size_t at, bool withPosition,
                ToolDescription& tool, int& stack) {
    tool.line = line;
    // Gives a tool without a stack option the count 1, whatever the caller passed in.
    stack = 1;
    const FieldTable& table = _registry.ToolFields();
    if (at >= tokens.size()) {
      Error(line, "expected the tool's colour (Red or Blue)");
      return false;
    }
    bool ok = true;
    // The colour is written as a bare word but stored as an ordinary toolColor assignment, the
    // same as other tool fields.
    if (const FieldSpec* color = table.Find(TOOL_COLOR_FIELD)) {
      // The names table would accept "Any", so it has to be turned away before ReadField.
      if (tokens[at] == "Any") {
        Error(line, "a tool is Red or Blue, not Any");
        ok = false;
      } else {
        ok = ReadField(line, *color, tokens[at], tool.fields) && ok;
      }
    }
    // Steps over the colour even when it was wrong, so that the position is still read from the
    // right word.
    ++at;
    if (withPosition) ok = ReadPosition(line, tokens, at, tool.position) && ok;
    std::vector<Option> options;
    ok = ReadOptions(line, tokens, at, options) && ok;
    for (const Option& option : options) {
      if (option.key == "stack") {
        int32_t count = 0;
        if (!ParseInt32(option.value, count) || count < 1 || count > MAX_TOOL_STACK) {
          Error(line, "stack must be a whole number from 1 to " + std::to_string(MAX_TOOL_STACK) + ", not " +
                          Quoted(option.value));
          ok = false;
          continue;
        }
        stack = count;
        continue;
      }
      if (option.key == "label") {
        ok = ReadLabel(line, option.value, tool.label) && ok;
        continue;
      }
      const FieldSpec* spec = table.Find(option.key);
      // toolColor is a registered field, but the word after `tool` has already given the colour.
      // Taking it here as well would store it twice.
      if (!spec || spec->name == TOOL_COLOR_FIELD) {
        std::string hint =
            spec ? " (the colour is the word after 'tool')" : Suggest(option.key, FieldNames(table));
        Error(line, "unknown field " + Quoted(option.key) + " for a tool" + hint);
        ok = false;
        continue;
      }
      ok = ReadField(line, *spec, option.value, tool.fields) && ok;
    }
    // Checked after the loop because `stack` and `label` may come in either order.
    if (stack > 1 && !tool.label.empty()) {
      Error(line, "a label names one tool, so it cannot go on a stack of " + std::to_string(stack));
      ok = false;
    }
    return ok;
  }

  // The label is checked once for the whole stack, before the loop. Inside it, the second tool
  // would clash with the first.
  void AddTools(ToolDescription tool, int stack) {
    if (!tool.label.empty()) {
      if (!CheckLabelFree(tool.line, tool.label)) return;
      _labels[tool.label] = tool.line;
    }
    // A stack is tools on top of each other in one column, the first at the given position.
    for (int i = 0; i < stack; ++i) {
      _result.level.tools.push_back(tool);
      // With stack=3 at 2 0 5 the tools stand at y = 0, 1 and 2, with x and z unchanged.
      tool.position.y += 1;
    }
  }

  void ParseToolLine(int line, const std::vector<std::string_view>& tokens) {
    ToolDescription tool;
    int stack = 1;
    ReadTool(line, tokens, 1, true, tool, stack);
    AddTools(std::move(tool), stack);
  }

  // ---- legend and layers ----

  void ParseLegend(int line, const std::vector<std::string_view>& tokens) {
    // Three words are enough to go on; a missing kind or colour after them is reported by ReadTile
    // or ReadTool.
    if (tokens.size() < 3) {
      return Error(line,
                   "expected 'legend <character> tile <Kind> ...' or 'legend <character> tool <Color> ...'");
    }
    const std::string_view symbol = tokens[1];
    // Going through unsigned char makes bytes above 127 compare as large numbers, so the range
    // test below refuses them even where char is signed.
    const unsigned char c = symbol.empty() ? 0 : static_cast<unsigned char>(symbol.front());
    if (symbol.size() != 1 || c <= ' ' || c >= 127 || c == EMPTY_CELL) {
      return Error(
          line, "a legend character is one visible character other than '.' and '#', not " + Quoted(symbol));
    }
    if (const auto earlier = _legend.find(symbol.front()); earlier != _legend.end()) {
      return Error(line, "legend " + Quoted(symbol) + " is already defined on line " +
                             std::to_string(earlier->second.line));
    }
    LegendEntry entry;
    entry.line = line;
    bool ok = false;
    if (tokens[2] == "tile") {
      // No position is read, since the grid supplies it; an `at` here is reported as a word that
      // is not field=value.
      ok = ReadTile(line, tokens, 3, false, entry.tile);
    } else if (tokens[2] == "tool") {
      entry.isTool = true;
      ok = ReadTool(line, tokens, 3, false, entry.tool, entry.stack);
    } else {
      Error(line,
            "a legend stands for a tile or a tool: expected 'tile' or 'tool', not " + Quoted(tokens[2]));
    }
    // A broken entry is still recorded, so the grid does not add an error per use.
    entry.broken = !ok;
    _legend[symbol.front()] = std::move(entry);
  }

  void StartLayer(int line, const std::vector<std::string_view>& tokens) {
    LayerBlock layer;
    layer.line = line;
    // `layer 2` starts at x = 0 and z = 0, while `layer 2 at 4 7` gives y first, then x and z.
    const bool shortForm = tokens.size() == 2;
    const bool longForm = tokens.size() == 5 && tokens[2] == "at";
    if (!shortForm && !longForm) {
      Error(line, "expected 'layer <y>' or 'layer <y> at <x> <z>'");
    } else {
      ReadCoordinate(line, tokens[1], "y", layer.y);
      if (longForm) {
        ReadCoordinate(line, tokens[3], "x", layer.x0);
        ReadCoordinate(line, tokens[4], "z", layer.z0);
      }
    }
    // The layer opens even if its own line was wrong, with 0 for what could not be read. Otherwise
    // its rows would each be reported as unknown lines.
    _layer = std::move(layer);
  }

  // Rows read top to bottom: the last row is z0, each row above it one more; columns count from x0.
  void FinishLayer() {
    // Moving the block out and resetting _layer ends the layer, so the next line is read as an
    // ordinary one.
    LayerBlock layer = std::move(*_layer);
    _layer.reset();
    const int rowCount = static_cast<int>(layer.rows.size());
    for (int r = 0; r < rowCount; ++r) {
      const LayerBlock::Row& row = layer.rows[r];
      // With three rows and z0 = 5 the rows get z = 7, 6 and 5 from top to bottom.
      const int z = layer.z0 + (rowCount - 1 - r);
      int column = 0;
      std::string reported;
      for (char c : row.cells) {
        // Blanks are just spacing: "a b" and "ab" place the same cells, and a gap needs a '.'.
        if (c == ' ' || c == '\t') continue;
        // The column is counted before the cell is judged, so empty, unknown and broken cells keep
        // their place. For "a.b" with x0 = 2, a stands at x = 2 and b at x = 4.
        const int x = layer.x0 + column++;
        if (c == EMPTY_CELL) continue;
        const auto found = _legend.find(c);
        if (found == _legend.end()) {
          // An unknown character is reported once per row, however often it stands there.
          if (reported.find(c) == std::string::npos) {
            Error(row.line, Quoted(std::string(1, c)) + " is not in the legend (define it with 'legend " +
                                std::string(1, c) + " tile <Kind>' before the layer)");
            reported += c;
          }
          continue;
        }
        LegendEntry& entry = found->second;
        if (entry.broken) continue;
        if (!PlaceInBounds(row.line, {x, layer.y, z})) continue;
        const std::string& label = entry.isTool ? entry.tool.label : entry.tile.label;
        // A labelled entry may be stamped once, since a second copy would make the label
        // ambiguous. Entries without a label may be used freely.
        if (!label.empty() && entry.firstUseLine != 0) {
          Error(row.line, "legend " + Quoted(std::string(1, c)) + " carries the label " + label +
                              ", so it can stand only once (it is used on line " +
                              std::to_string(entry.firstUseLine) + ")");
          continue;
        }
        if (entry.firstUseLine == 0) entry.firstUseLine = row.line;
        if (entry.isTool) {
          // Works on a copy, so that the entry stays a clean pattern for its next use.
          ToolDescription tool = entry.tool;
          tool.position = {x, layer.y, z};
          tool.line = row.line;
          // The fields move to the row's line as well, so an error about a reference points to the
          // row that placed the tool, not to the legend.
          for (FieldAssignment& field : tool.fields) field.line = row.line;
          AddTools(std::move(tool), entry.stack);
        } else {
          TileDescription tile = entry.tile;
          tile.position = {x, layer.y, z};
          tile.line = row.line;
          for (FieldAssignment& field : tile.fields) field.line = row.line;
          AddTile(std::move(tile));
        }
      }
    }
  }

  // x and z grow with the rows and columns, so a layer that starts within the limits can still run
  // past them. y needs no test here because StartLayer read it through ReadCoordinate.
  bool PlaceInBounds(int line, const glm::ivec3& position) {
    const bool inside = std::abs(position.x) <= MAX_COORDINATE && std::abs(position.z) <= MAX_COORDINATE;
    if (!inside) Error(line, "the layer reaches beyond " + std::to_string(MAX_COORDINATE) + " cells");
    return inside;
  }

  // ---- wire and decoration ----

  void ParseWire(int line, const std::vector<std::string_view>& tokens) {
    // The arrow must be a word of its own: "a->b" without spaces is refused.
    if (tokens.size() < 4 || tokens[2] != "->") {
      return Error(line, "expected 'wire <from label> -> <to label> [more labels]'");
    }
    bool ok = true;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      if (i == 2) continue;
      if (!IsValidLabel(tokens[i])) {
        Error(line, "bad label " + Quoted(tokens[i]) + " (labels are letters, digits, '_' and '-')");
        ok = false;
      }
    }
    // One bad label drops the whole line, so no part of its wires is recorded.
    if (!ok) return;
    // Makes one wire per target: `wire a -> b c` becomes a to b and a to c. Whether the labels
    // exist is left to CheckLevelReferences.
    for (std::size_t i = 3; i < tokens.size(); ++i) {
      _result.level.wires.push_back({std::string(tokens[1]), std::string(tokens[i]), line});
    }
  }

  void ParseDecoration(int line, const std::vector<std::string_view>& tokens) {
    if (tokens.size() < 6 || tokens[2] != "at") {
      return Error(line, "expected 'decoration <name> at x y z [rot=N] [scale=S]'");
    }
    DecorationDescription decoration;
    decoration.line = line;
    bool ok = true;
    if (!IsValidLabel(tokens[1])) {
      Error(line, "bad decoration name " + Quoted(tokens[1]) + " (letters, digits, '_' and '-')");
      ok = false;
    }
    decoration.name = std::string(tokens[1]);
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      float value = 0.0f;
      // Decorations may stand between cells, so their coordinates are fractions with the same
      // limit as whole ones.
      if (!ParseFloat32(tokens[3 + i], value) || std::abs(value) > MAX_COORDINATE) {
        Error(line, "bad number " + Quoted(tokens[3 + i]) + " for " + axes[i]);
        ok = false;
      }
      decoration.position[i] = value;
    }
    std::vector<Option> options;
    ok = ReadOptions(line, tokens, 6, options) && ok;
    for (const Option& option : options) {
      if (option.key == "rot") {
        ok = ReadRotation(line, option.value, decoration.rotation) && ok;
      } else if (option.key == "scale") {
        if (!ParseFloat32(option.value, decoration.scale) || decoration.scale <= 0.0f) {
          Error(line, "scale must be a number above 0, not " + Quoted(option.value));
          ok = false;
        }
      } else {
        Error(line, "unknown field " + Quoted(option.key) + " for a decoration (it takes rot and scale)");
        ok = false;
      }
    }
    // Unlike a tile with mistakes, a faulty decoration is left out altogether. It has no label and
    // no reference fields, so nothing later needs it.
    if (ok) _result.level.decorations.push_back(std::move(decoration));
  }

  void CheckReferences() {
    for (LevelError& error : CheckLevelReferences(_result.level, _registry))
      _result.errors.push_back(std::move(error));
    // Errors do not arise in line order: a layer reports when it closes and references come last.
    // The stable sort keeps errors of the same line in the order they were found.
    std::stable_sort(_result.errors.begin(), _result.errors.end(),
                     [](const LevelError& a, const LevelError& b) { return a.line < b.line; });
  }

  std::string_view _text;
  const TileKindRegistry& _registry;
  ParsedLevel _result;
  std::vector<std::string> _kindNames;
  // Filled as the file is read, so a layer can use just the entries defined before it closes.
  std::map<char, LegendEntry> _legend;
  // Holds a value while a layer is open, and ParseLine decides by it whether a line is a row.
  std::optional<LayerBlock> _layer;
  std::map<std::string, int> _labels;  // label -> line
};

}  // namespace

// Collects the labels of all tiles and tools first and then checks the references against them, so
// the order of definition and use does not matter. It works from the description alone, without
// the text.
std::vector<LevelError> CheckLevelReferences(const LevelDescription& level,
                                             const TileKindRegistry& registry) {
  struct Target {
    int line = 0;
    bool isTool = false;
    const TileKind* kind = nullptr;
  };
  std::map<std::string, Target> labels;
  for (const TileDescription& tile : level.tiles) {
    if (!tile.label.empty())
      labels.try_emplace(tile.label, Target{tile.line, false, registry.Find(tile.kind)});
  }
  for (const ToolDescription& tool : level.tools) {
    if (!tool.label.empty()) labels.try_emplace(tool.label, Target{tool.line, true, nullptr});
  }
  std::vector<std::string> known;
  // The map is sorted, so of two equally close names Suggest offers the alphabetically first.
  for (const auto& [name, target] : labels) known.push_back(name);

  std::vector<LevelError> errors;
  auto error = [&](int line, std::string message) {
    errors.push_back({level.file, line, std::move(message)});
  };
  auto check = [&](int line, const std::string& field, FieldType type,
                   const std::optional<std::type_index>& refClass, const std::string& label) {
    const auto found = labels.find(label);
    if (found == labels.end()) {
      return error(line, field + ": label " + Quoted(label) + " is not defined" + Suggest(label, known));
    }
    const Target& target = found->second;
    const std::string where = " (line " + std::to_string(target.line) + ")";
    // This returns whether or not an error was found, so the code below deals with references to
    // tiles alone.
    if (type == FieldType::ToolRef) {
      if (!target.isTool) error(line, field + " needs a tool, but " + Quoted(label) + " is a tile" + where);
      return;
    }
    if (target.isTool)
      return error(line, field + " needs a tile, but " + Quoted(label) + " is a tool" + where);
    // Without a class any tile will do. With one the type must be equal, so a kind derived from
    // the wanted class does not pass.
    if (!refClass || !target.kind || target.kind->type == *refClass) return;
    const TileKind* wanted = registry.FindByType(*refClass);
    error(line, field + " needs " + (wanted ? "a " + wanted->name : std::string("another kind of tile")) +
                    ", but " + Quoted(label) + " is a " + target.kind->name + where);
  };
  // Tiles look a field up in their kind's table, then Tile's; tools and the level in their own table.
  auto checkFields = [&](const std::vector<FieldAssignment>& fields, const FieldTable& table,
                         const TileKind* kind) {
    for (const FieldAssignment& field : fields) {
      if (!IsReference(field.value.type)) continue;
      const FieldSpec* spec = kind ? registry.FindTileField(*kind, field.name) : table.Find(field.name);
      if (!spec) continue;
      // Single references and lists both keep their labels in words, so one loop serves them and
      // an empty list checks nothing.
      for (const std::string& label : field.value.words)
        check(field.line, spec->name, spec->type, spec->refClass, label);
    }
  };
  for (const TileDescription& tile : level.tiles) {
    if (const TileKind* kind = registry.Find(tile.kind))
      checkFields(tile.fields, registry.TileFields(), kind);
  }
  for (const ToolDescription& tool : level.tools) checkFields(tool.fields, registry.ToolFields(), nullptr);
  checkFields(level.levelInfo, registry.LevelInfoFields(), nullptr);
  for (const WireDescription& wire : level.wires) {
    // Either end of a wire may be a tile of any kind, but not a tool.
    check(wire.line, "wire", FieldType::TileRef, std::nullopt, wire.from);
    check(wire.line, "wire", FieldType::TileRef, std::nullopt, wire.to);
  }
  return errors;
}

// The registry must already hold the kinds and the shared fields, because the parser takes each
// name it does not find there for a mistake.
ParsedLevel ParseLevel(std::string_view text, const std::string& file, const TileKindRegistry& registry) {
  return Parser(text, file, registry).Run();
}

}  // namespace game::flow
