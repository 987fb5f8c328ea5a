// The level solver: a breadth-first search over the game's own rules, played headless. Every state is
// the settled board after a move; a state met before is not searched again, so the first move script
// that reaches the end tile is a shortest one. The search cannot copy a board, so it gets back to a
// state by stepping back along the way it came (a roll the other way, kept only when it really brings
// back the recorded state) or else by loading the level afresh and replaying the state's moves.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/solver/board_state.h"
#include "game/flow/solver/level_source.h"

namespace game::flow::solver {

struct SolverOptions {
  // Rules give the same results at this frame time as at the game's 1/60 s, for a fraction of the frames.
  static constexpr float DEFAULT_FRAME_SECONDS = 1.0f / 30.0f;

  // Longest move script searched.
  int maxDepth = 200;
  // Most distinct states recorded before the search gives up.
  int maxStates = 200000;
  float frameSeconds = DEFAULT_FRAME_SECONDS;
  // Zimbor's turn and the arrows never change what the rules allow; leaving them out of the states
  // finds the same shortest scripts among fewer states.
  BoardStateOptions state{.includeZimborOrientation = false, .includeArrows = false};
  // Moves played from the level's start before the search begins (L, T, R, B): it searches from the
  // board they lead to, and the moves it finds go on from there.
  std::string startMoves;
  // Goes on past the first solution until every reachable state has been searched, and keeps where
  // each state's four moves lead (SolveResult::graph): what the level's analysis reads.
  bool searchEveryState = false;
};

enum class SolveStatus {
  Solved,        // moves holds a shortest solution
  NoSolution,    // every reachable state was searched: the end cannot be reached
  LimitReached,  // no solution within maxDepth moves and maxStates states
  Error,         // the level did not load or start
};

struct SolveStats {
  int states = 0;       // distinct states recorded, the start included
  int expanded = 0;     // states whose four moves were tried
  int depth = 0;        // moves of the deepest state recorded
  int loads = 0;        // fresh loads of the level
  int movesPlayed = 0;  // moves sent to Zimbor in all, replays and steps back included
  double milliseconds = 0.0;
};

// A state the search recorded, with where each of its moves led.
struct SearchedState {
  // Where a move leads besides another state's index.
  static constexpr int FINISHES = -1;  // onto the end tile
  static constexpr int STUCK = -2;     // into a board that never came to rest

  int parent = -1;
  // The move from the parent that first reached it: L, T, R, B (none for the start).
  char move = 0;
  int depth = 0;
  // Left, Top, Right, Bottom: a state's index (its own for a bump), FINISHES or STUCK.
  std::array<int, 4> next{STUCK, STUCK, STUCK, STUCK};
};

struct SolveResult {
  SolveStatus status = SolveStatus::Error;
  // L, T, R, B letters.
  std::string moves;
  SolveStats stats;
  std::string error;
  // With searchEveryState, every state recorded, the start first, in the order they were found (so
  // by depth).
  std::vector<SearchedState> graph;
};

// Searches the level's shortest solution.
SolveResult SolveLevel(const LevelSource& source, const SolverOptions& options = {});

class Search;
class SearchSession;

// The same search a slice at a time, for a caller that must keep its frames: each Advance works until
// its time is up (at least one move is tried) and the search goes on at the next call.
class SteppedSolve {
 public:
  SteppedSolve(const LevelSource& source, const SolverOptions& options);
  // Searches on a session that outlives it, so the next search spares building a game (the session's
  // frame time and state options are the session's own).
  SteppedSolve(SearchSession& session, const SolverOptions& options);
  ~SteppedSolve();
  SteppedSolve(const SteppedSolve&) = delete;
  SteppedSolve& operator=(const SteppedSolve&) = delete;

  // True once the search has ended; GetResult then holds its answer.
  bool Advance(std::chrono::steady_clock::duration budget);
  bool IsFinished() const;
  const SolveResult& GetResult() const;

 private:
  std::unique_ptr<Search> _search;
};

// "solved", "no solution", "limit reached", "error".
const char* ToString(SolveStatus status);

}  // namespace game::flow::solver
