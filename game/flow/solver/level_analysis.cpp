/*
 * Measures a level by searching its whole state graph, then searches it again with plain floor in
 * place of one mechanism at a time and compares the results. AnalyseLevel runs the first search,
 * walks the graph backwards from the finishing moves to find the lost states, and hands the two
 * figures to FindTileNeeds. One SearchSession serves all these searches, so its source is switched
 * for each variant and put back at the end. The figures must come from a completed search, or the
 * comparisons mean nothing.
 */
#include "game/flow/solver/level_analysis.h"

#include <chrono>
#include <deque>

#include "game/flow/level_parser.h"
#include "game/flow/tile_kind_registry.h"

namespace game::flow::solver {
namespace {

// Advance returns false when its time budget runs out before the search ends, so the loop simply
// grants another hour. The result is copied out because the search that holds it dies here.
SolveResult RunSearch(SearchSession& session, const SolverOptions& options) {
  SteppedSolve search(session, options);
  while (!search.Advance(std::chrono::hours(1))) {
  }
  return search.GetResult();
}

bool IsScenery(const TileDescription& tile) {
  for (const FieldAssignment& field : tile.fields) {
    if (field.name == "scenery") return field.value.integer != 0;
  }
  return false;
}

// Marks the states from which the end can still be reached: those with a finishing move, and every
// state with a move into one of them. Returns how many cannot.
int CountLostStates(const std::vector<SearchedState>& graph, std::vector<bool>& canWin) {
  const int count = static_cast<int>(graph.size());
  // The graph's edges reversed, so that winning can spread from a state to those that lead into
  // it. With moves 0 to 1, 0 to 2, and a finish from 1, state 1 wins first, then 0; state 2 is
  // never reached and counts as lost.
  std::vector<std::vector<int>> comesFrom(graph.size());
  std::deque<int> winning;
  canWin.assign(graph.size(), false);
  for (int state = 0; state < count; ++state) {
    for (const int next : graph[state].next) {
      if (next == SearchedState::FINISHES && !canWin[state]) {
        canWin[state] = true;
        winning.push_back(state);
      }
      // Only values from 0 up are state indices; negative ones are markers. A move that stays on
      // its own state cannot help it win.
      if (next >= 0 && next != state) comesFrom[next].push_back(state);
    }
  }
  while (!winning.empty()) {
    const int state = winning.front();
    winning.pop_front();
    for (const int previous : comesFrom[state]) {
      // Each state enters the queue once, which ends the walk even when moves form a loop.
      if (canWin[previous]) continue;
      canWin[previous] = true;
      winning.push_back(previous);
    }
  }
  int lost = 0;
  for (const bool win : canWin) lost += win ? 0 : 1;
  return lost;
}

// Follows parents back to state 0, putting each letter in front. State 0 itself gives an empty
// path.
std::string PathTo(const std::vector<SearchedState>& graph, int state) {
  std::string path;
  for (; state > 0; state = graph[state].parent) path.insert(path.begin(), graph[state].move);
  return path;
}

struct FullSearch {
  SolveResult result;
  int lostStates = 0;
  std::vector<bool> canWin;
};

// Works on a copy of the options so the caller's stay as they were. Entries of canWin match the
// indices of result.graph.
FullSearch SearchEveryState(SearchSession& session, const SolverOptions& options) {
  SolverOptions everyState = options;
  everyState.searchEveryState = true;
  FullSearch search;
  search.result = RunSearch(session, everyState);
  search.lostStates = CountLostStates(search.result.graph, search.canWin);
  return search;
}

// Compares a search with floor in place against the level's optimum, where a negative optimum
// means the level had no solution. With an optimum of 12, a solution of 10 moves is Shorter and
// one of 12 is Unchanged; with -1, any solution is Shorter.
FloorEffect EffectOf(const SolveResult& result, int optimal) {
  switch (result.status) {
    case SolveStatus::Solved: {
      const int length = static_cast<int>(result.moves.size());
      if (optimal < 0 || length < optimal) return FloorEffect::Shorter;
      return length == optimal ? FloorEffect::Unchanged : FloorEffect::Longer;
    }
    case SolveStatus::NoSolution:
      return optimal < 0 ? FloorEffect::Unchanged : FloorEffect::NoSolution;
    case SolveStatus::LimitReached:
      // With the depth capped at the optimum, running out of depth means no solution that short
      // exists. Without an optimum there is nothing to compare with, so the limit tells nothing.
      return optimal < 0 ? FloorEffect::Error : FloorEffect::Longer;
    case SolveStatus::Error:
      return FloorEffect::Error;
  }
  return FloorEffect::Error;
}

}  // namespace

SolveStatus MeasureLevel(SearchSession& session, const SolverOptions& options, LevelFigures& figures,
                         std::string& error) {
  const FullSearch search = SearchEveryState(session, options);
  error = search.result.error;
  // The optimum is written only for a solved level, so fresh figures keep their -1 otherwise.
  if (search.result.status == SolveStatus::Solved)
    figures.optimal = static_cast<int>(search.result.moves.size());
  figures.lostStates = search.lostStates;
  return search.result.status;
}

// Parses the text only to list the tiles; the session loads each variant itself. The error is set
// only when the level cannot be read or parsed, and is not cleared on success, so pass an empty
// string. A variant that fails reports through its own TileNeed instead.
std::vector<TileNeed> FindTileNeeds(SearchSession& session, LevelSource source, const LevelFigures& figures,
                                    const SolverOptions& options, bool skipScenery, std::string& error) {
  const int optimal = figures.optimal;
  std::vector<TileNeed> needs;
  if (!source.LoadText()) {
    error = "cannot read the level file of " + source.shownAs;
    return needs;
  }
  const TileKindRegistry& registry = TileKindRegistry::Game();
  const ParsedLevel parsed = ParseLevel(source.text, source.shownAs, registry);
  if (!parsed.IsValid()) {
    error = parsed.errors.front().ToString();
    return needs;
  }
  // Searched no deeper than the level's optimum: floor that makes it longer is all it takes to know.
  SolverOptions floorOptions = options;
  floorOptions.searchEveryState = false;
  // Solutions up to and including this length are still found: with 12, every move from a state at
  // depth 11 is tried before the search stops at depth 12.
  if (optimal >= 0) floorOptions.maxDepth = optimal;
  for (std::size_t index = 0; index < parsed.level.tiles.size(); ++index) {
    const TileDescription& tile = parsed.level.tiles[index];
    const TileKind* kind = registry.Find(tile.kind);
    // Skipped tiles get no entry, so a place in the returned list is not a tile index; use
    // need.tile for that.
    if (!kind || !kind->isMechanism) continue;
    TileNeed need;
    need.tile = static_cast<int>(index);
    need.kind = tile.kind;
    need.position = tile.position;
    need.label = tile.label;
    need.line = tile.line;
    need.isScenery = IsScenery(tile);
    if (need.isScenery && skipScenery) continue;
    // Each variant starts from the untouched source, so exactly one tile is floor at a time.
    LevelSource withFloor = source;
    withFloor.floorInPlaceOf = {need.tile};
    session.SetSource(std::move(withFloor));
    const SolveResult result = RunSearch(session, floorOptions);
    need.effect = EffectOf(result, optimal);
    need.moves = result.moves;
    need.error = result.error;
    // The costly full search runs only when the short one saw no difference. It takes the caller's
    // options, since the depth cap would cut its graph short.
    if (need.effect == FloorEffect::Unchanged) {
      // The same way to the end: does it set the same traps?
      const FullSearch full = SearchEveryState(session, options);
      need.lostStates = full.lostStates;
      need.reachableStates = static_cast<int>(full.result.graph.size());
      // Checked before the counts are compared: a search that stopped early has not tried every
      // move, so its lost states are not a true count.
      if (full.result.status == SolveStatus::LimitReached || full.result.status == SolveStatus::Error) {
        need.effect = FloorEffect::Error;
        need.error =
            full.result.error.empty() ? "the search of every state reached its limit" : full.result.error;
      } else if (full.lostStates != figures.lostStates) {
        need.effect = FloorEffect::LostChanged;
      }
    }
    needs.push_back(std::move(need));
  }
  // Puts the session back on the level it was given. The early returns above need no such step, as
  // they leave before the source is switched.
  session.SetSource(std::move(source));
  return needs;
}

LevelAnalysis AnalyseLevel(LevelSource source, const SolverOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  LevelAnalysis analysis;
  if (!source.LoadText()) {
    analysis.error = "cannot read the level file of " + source.shownAs;
    return analysis;
  }
  SearchSession session(source, options.frameSeconds, options.state);
  const FullSearch search = SearchEveryState(session, options);
  const SolveResult& full = search.result;
  analysis.status = full.status;
  analysis.error = full.error;
  analysis.moves = full.moves;
  // A failed search returns with the remaining figures, the time included, at their defaults.
  if (full.status == SolveStatus::Error) return analysis;

  const std::vector<SearchedState>& graph = full.graph;
  analysis.reachableStates = static_cast<int>(graph.size());
  const std::vector<bool>& canWin = search.canWin;
  analysis.lostStates = search.lostStates;
  // The states are in the order the search met them, so the first lost one is the nearest.
  for (std::size_t state = 0; state < graph.size(); ++state) {
    if (canWin[state]) continue;
    // Kept beside the path because a lost start has an empty path, which would otherwise look like
    // no loss at all.
    analysis.hasLostState = true;
    analysis.earliestLoss = PathTo(graph, static_cast<int>(state));
    break;
  }
  LevelFigures figures;
  figures.optimal = full.status == SolveStatus::Solved ? static_cast<int>(full.moves.size()) : -1;
  figures.lostStates = analysis.lostStates;
  // A search cut short gives neither a sure optimum nor a full lost count, so the tile list stays
  // empty.
  if (full.status != SolveStatus::LimitReached) {
    // Held apart so that a successful tile pass leaves the search's own error text in place.
    std::string error;
    analysis.tiles = FindTileNeeds(session, source, figures, options, false, error);
    if (!error.empty()) analysis.error = error;
  }
  analysis.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return analysis;
}

const char* ToString(FloorEffect effect) {
  switch (effect) {
    case FloorEffect::NoSolution:
      return "no solution";
    case FloorEffect::Longer:
      return "longer";
    case FloorEffect::Shorter:
      return "shorter";
    case FloorEffect::LostChanged:
      return "lost states changed";
    case FloorEffect::Unchanged:
      return "unchanged";
    case FloorEffect::Error:
      return "error";
  }
  return "error";
}

std::string DescribeTile(const TileNeed& need) {
  std::string text = need.kind;
  if (!need.label.empty()) text += " " + need.label;
  text += " at " + std::to_string(need.position.x) + " " + std::to_string(need.position.y) + " " +
          std::to_string(need.position.z) + " (line " + std::to_string(need.line) + ")";
  return text;
}

}  // namespace game::flow::solver
