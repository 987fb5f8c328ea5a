// What a level asks of the player, from one search of every state its board can reach: the shortest
// solution, how many states there are, how many of them can no longer reach the end, the earliest move
// that can lose it, and for each mechanism whether the level needs it or it is only there for looks. A
// mechanism is needed when plain floor in its place changes the shortest solution, or, with the same
// shortest solution, changes how many states are lost (a crumbling tile that sets a trap is needed
// although it never makes the way longer). Every kind is searched by the game's own rules,
// so a new kind needs nothing here; a kind that only shows things (arrows, wardrobes) says so where it
// plugs in and is not asked to be needed.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/flow/solver/level_solver.h"
#include "game/flow/solver/search_session.h"

namespace game::flow::solver {

// What plain floor in a mechanism's place does to the level.
enum class FloorEffect {
  NoSolution,   // the level cannot be solved any more
  Longer,       // no solution as short as before
  Shorter,      // a shorter solution: the mechanism was in the way
  LostChanged,  // the same shortest length, but a different number of lost states
  Unchanged,    // the same shortest length and as many lost states: the mechanism is decoration
  Error,        // the level with floor there did not load or start
};

struct TileNeed {
  // The tile's index in the file's order, its kind, cell, label and line.
  int tile = 0;
  std::string kind;
  glm::ivec3 position{0};
  std::string label;
  int line = 0;
  // The file marks it `scenery=true`: there for looks on purpose.
  bool isScenery = false;
  FloorEffect effect = FloorEffect::Error;
  // With floor there: the shortest solution found (Shorter, LostChanged, Unchanged), or the reason
  // (Error).
  std::string moves;
  std::string error;
  // With floor there, when the optimum stayed: the lost states of all the reachable ones.
  int lostStates = -1;
  int reachableStates = -1;

  // Floor in its place changes the level's shortest solution.
  bool IsNeeded() const { return effect != FloorEffect::Unchanged && effect != FloorEffect::Error; }
};

struct LevelAnalysis {
  // Of the full search; Error with `error` when the level does not load.
  SolveStatus status = SolveStatus::Error;
  std::string error;
  // A shortest solution (empty when there is none).
  std::string moves;
  int reachableStates = 0;
  // States from which no sequence of moves reaches the end any more.
  int lostStates = 0;
  // The shortest move script that leads into a lost state; empty when none does (or the start is lost).
  std::string earliestLoss;
  bool hasLostState = false;
  std::vector<TileNeed> tiles;
  double milliseconds = 0.0;
};

// Searches every reachable state, then each mechanism with floor in its place.
LevelAnalysis AnalyseLevel(LevelSource source, const SolverOptions& options = {});

// What the full search of a level found, which floor in a mechanism's place is measured against.
struct LevelFigures {
  // -1: the level has no solution.
  int optimal = -1;
  int lostStates = 0;
};

// Searches every state of the level from its source; Error or LimitReached leave the figures empty.
SolveStatus MeasureLevel(SearchSession& session, const SolverOptions& options, LevelFigures& figures,
                         std::string& error);

// For each mechanism tile of the level (those marked scenery too, unless `skipScenery`), what floor in
// its place does to the level's figures. It searches on `session`, which ends on the level it was given.
std::vector<TileNeed> FindTileNeeds(SearchSession& session, LevelSource source, const LevelFigures& figures,
                                    const SolverOptions& options, bool skipScenery, std::string& error);

// "no solution", "longer", "shorter", "lost states changed", "unchanged", "error".
const char* ToString(FloorEffect effect);
// "ButtonTile Press at 1 0 1 (line 11)".
std::string DescribeTile(const TileNeed& need);

}  // namespace game::flow::solver
