#include "game/flow/solver/level_solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "game/board/tile_direction.h"
#include "game/flow/solver/search_session.h"

namespace game::flow::solver {
namespace {

using board::TileDirection;

constexpr std::array<TileDirection, 4> DIRECTIONS = {TileDirection::Left, TileDirection::Top,
                                                     TileDirection::Right, TileDirection::Bottom};
// What a fresh load of a small level costs, counted in moves: a way back longer than a replay from the
// start by more than this is not worth trying. Stepping back where it can makes the shipped levels'
// searches three to four times faster than replaying every state from a fresh load.
constexpr int LOAD_COST_IN_MOVES = 4;

char LetterOf(TileDirection direction) {
  switch (direction) {
    case TileDirection::Left:
      return 'L';
    case TileDirection::Top:
      return 'T';
    case TileDirection::Right:
      return 'R';
    case TileDirection::Bottom:
      return 'B';
  }
  return '?';
}

// One recorded state: the move that first reached it from its parent state.
struct Node {
  int parent = -1;
  TileDirection move = TileDirection::Left;
  int depth = 0;
  const BoardState* state = nullptr;
  // Where each move led (SearchedState::next), filled in as the moves are tried.
  std::array<int, 4> next;
};

constexpr std::array<int, 4> NOWHERE_YET{SearchedState::STUCK, SearchedState::STUCK, SearchedState::STUCK,
                                         SearchedState::STUCK};

}  // namespace

class Search {
 public:
  Search(const LevelSource& source, const SolverOptions& options)
      : _options(options),
        _ownSession(std::make_unique<SearchSession>(source, options.frameSeconds, options.state)),
        _session(*_ownSession) {}
  Search(SearchSession& session, const SolverOptions& options) : _options(options), _session(session) {}

  // Tries moves until the deadline has passed (one at least); true once the search has ended.
  bool Advance(std::chrono::steady_clock::time_point deadline);
  bool IsFinished() const { return _finished; }
  const SolveResult& GetResult() const { return _result; }

 private:
  // Loads the level and plays the start moves: the search's root.
  bool Begin(std::string& error);
  // Tries the next move of the node being expanded; false once the search has its result.
  bool TryNextMove();
  // Loads the level afresh and plays the start moves again.
  bool RestartAtRoot(std::string& error);
  // Brings the session to the node's state; false with the reason when even a fresh replay fails.
  bool GoTo(int target, std::string& error);
  // Rolls back along the tree from the current node to one of its ancestors, checking every step.
  bool StepBackTo(int ancestor);
  // Plays the moves from a node to one of its descendants; false when a state differs from the record.
  bool PlayDown(int from, int target);
  int CommonAncestor(int a, int b) const;
  std::string PathOf(int node) const;
  bool Finish(SolveStatus status, std::string moves = {}, std::string error = {});

  SolverOptions _options;
  std::unique_ptr<SearchSession> _ownSession;
  SearchSession& _session;
  int _loadsBefore = 0;
  int _movesBefore = 0;
  bool _begun = false;
  bool _finished = false;
  SolveResult _result;
  // The node being expanded and the next of its four moves to try.
  int _index = 0;
  std::size_t _direction = 0;
  std::vector<Node> _nodes;
  std::unordered_map<BoardState, int, BoardStateHash> _seen;
  // Searching every state: the first (shortest) solution met on the way.
  std::string _firstSolution;
  // The node whose state the session shows now; -1 when it shows none of them.
  int _current = -1;
  int _expanded = 0;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

bool Search::Advance(std::chrono::steady_clock::time_point deadline) {
  if (_finished) return true;
  if (!_begun) {
    _begun = true;
    std::string error;
    if (!Begin(error)) return Finish(SolveStatus::Error, {}, error);
  }
  do {
    if (!TryNextMove()) return true;
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

bool Search::RestartAtRoot(std::string& error) {
  if (!_session.Restart(error)) return false;
  for (const char letter : _options.startMoves) {
    board::TileDirection direction;
    if (!MoveFromLetter(letter, direction)) {
      error = std::string("bad start move '") + letter + "'";
      return false;
    }
    const SearchSession::MoveOutcome outcome = _session.Play(direction);
    if (outcome == SearchSession::MoveOutcome::Stuck) {
      error = "the start moves never come to rest";
      return false;
    }
    // The end reached on the way: nothing is left to search.
    if (outcome == SearchSession::MoveOutcome::Finished) return true;
  }
  return true;
}

bool Search::Begin(std::string& error) {
  _loadsBefore = _session.GetLoadsCount();
  _movesBefore = _session.GetMovesCount();
  if (!RestartAtRoot(error)) return false;
  const auto root = _seen.emplace(_session.Capture(), 0).first;
  _nodes.push_back({-1, TileDirection::Left, 0, &root->first, NOWHERE_YET});
  _current = 0;
  return true;
}

bool Search::TryNextMove() {
  if (_index >= static_cast<int>(_nodes.size())) {
    // Searching every state, the first solution found (the shortest) waits for the end.
    if (!_firstSolution.empty()) {
      Finish(SolveStatus::Solved, _firstSolution);
    } else {
      Finish(SolveStatus::NoSolution);
    }
    return false;
  }
  // Breadth first: every later node is at least as deep.
  if (_nodes[_index].depth >= _options.maxDepth) {
    Finish(SolveStatus::LimitReached);
    return false;
  }
  const int index = _index;
  const TileDirection direction = DIRECTIONS[_direction];
  if (_direction == 0) ++_expanded;
  if (++_direction == DIRECTIONS.size()) {
    _direction = 0;
    ++_index;
  }
  std::string error;
  if (!GoTo(index, error)) {
    Finish(SolveStatus::Error, {}, error);
    return false;
  }
  const SearchSession::MoveOutcome outcome = _session.Play(direction);
  int& next = _nodes[index].next[static_cast<std::size_t>(direction)];
  if (outcome == SearchSession::MoveOutcome::Finished) {
    if (!_options.searchEveryState) {
      Finish(SolveStatus::Solved, PathOf(index) + LetterOf(direction));
      return false;
    }
    if (_firstSolution.empty()) _firstSolution = PathOf(index) + LetterOf(direction);
    next = SearchedState::FINISHES;
    _current = -1;
    return true;
  }
  if (outcome == SearchSession::MoveOutcome::Stuck) {
    _current = -1;
    return true;
  }
  BoardState state = _session.Capture();
  // A bump, or a move that changed nothing the rules look at: still at the same node.
  if (state == *_nodes[index].state) {
    next = index;
    _current = index;
    return true;
  }
  auto found = _seen.find(state);
  if (found == _seen.end()) {
    if (static_cast<int>(_nodes.size()) >= _options.maxStates) {
      Finish(SolveStatus::LimitReached);
      return false;
    }
    found = _seen.emplace(std::move(state), static_cast<int>(_nodes.size())).first;
    _nodes.push_back({index, direction, _nodes[index].depth + 1, &found->first, NOWHERE_YET});
  }
  _nodes[index].next[static_cast<std::size_t>(direction)] = found->second;
  _current = found->second;
  return true;
}

bool Search::GoTo(int target, std::string& error) {
  if (_current == target) return true;
  if (_current >= 0) {
    const int ancestor = CommonAncestor(_current, target);
    const int back = _nodes[_current].depth - _nodes[ancestor].depth;
    const int down = _nodes[target].depth - _nodes[ancestor].depth;
    if (back + down <= _nodes[target].depth + LOAD_COST_IN_MOVES && StepBackTo(ancestor) &&
        PlayDown(ancestor, target)) {
      return true;
    }
  }
  if (!RestartAtRoot(error)) return false;
  _current = 0;
  if (_session.Capture() != *_nodes[0].state) {
    error = "the level does not start the same way twice";
    return false;
  }
  if (!PlayDown(0, target)) {
    error = "replaying " + PathOf(target) + " from the start does not give the board it gave before";
    return false;
  }
  return true;
}

bool Search::StepBackTo(int ancestor) {
  while (_current != ancestor) {
    const Node& node = _nodes[_current];
    if (_session.Play(board::TileDirectionUtils::GetOppositeDirection(node.move)) !=
        SearchSession::MoveOutcome::Played) {
      _current = -1;
      return false;
    }
    const BoardState state = _session.Capture();
    if (state != *_nodes[node.parent].state) {
      // Not the way back (a tile fell, a toggle flipped), but perhaps a state met before.
      const auto found = _seen.find(state);
      _current = found == _seen.end() ? -1 : found->second;
      return false;
    }
    _current = node.parent;
  }
  return true;
}

bool Search::PlayDown(int from, int target) {
  std::vector<int> chain;
  for (int node = target; node != from; node = _nodes[node].parent) chain.push_back(node);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node& node = _nodes[*it];
    if (_session.Play(node.move) != SearchSession::MoveOutcome::Played || _session.Capture() != *node.state) {
      _current = -1;
      return false;
    }
    _current = *it;
  }
  return true;
}

int Search::CommonAncestor(int a, int b) const {
  while (_nodes[a].depth > _nodes[b].depth) a = _nodes[a].parent;
  while (_nodes[b].depth > _nodes[a].depth) b = _nodes[b].parent;
  while (a != b) {
    a = _nodes[a].parent;
    b = _nodes[b].parent;
  }
  return a;
}

std::string Search::PathOf(int node) const {
  std::string path;
  for (; node > 0; node = _nodes[node].parent) path += LetterOf(_nodes[node].move);
  std::reverse(path.begin(), path.end());
  return path;
}

bool Search::Finish(SolveStatus status, std::string moves, std::string error) {
  _finished = true;
  SolveResult& result = _result;
  result.status = status;
  result.moves = std::move(moves);
  result.error = std::move(error);
  result.stats.states = static_cast<int>(_nodes.size());
  result.stats.expanded = _expanded;
  result.stats.depth = _nodes.empty() ? 0 : _nodes.back().depth;
  result.stats.loads = _session.GetLoadsCount() - _loadsBefore;
  result.stats.movesPlayed = _session.GetMovesCount() - _movesBefore;
  result.stats.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
  if (_options.searchEveryState) {
    result.graph.reserve(_nodes.size());
    for (const Node& node : _nodes) {
      result.graph.push_back(
          {node.parent, node.parent < 0 ? '\0' : LetterOf(node.move), node.depth, node.next});
    }
  }
  return true;
}

SolveResult SolveLevel(const LevelSource& source, const SolverOptions& options) {
  SteppedSolve search(source, options);
  while (!search.Advance(std::chrono::hours(1))) {
  }
  return search.GetResult();
}

SteppedSolve::SteppedSolve(const LevelSource& source, const SolverOptions& options)
    : _search(std::make_unique<Search>(source, options)) {}

SteppedSolve::SteppedSolve(SearchSession& session, const SolverOptions& options)
    : _search(std::make_unique<Search>(session, options)) {}

SteppedSolve::~SteppedSolve() = default;

bool SteppedSolve::Advance(std::chrono::steady_clock::duration budget) {
  return _search->Advance(std::chrono::steady_clock::now() + budget);
}

bool SteppedSolve::IsFinished() const {
  return _search->IsFinished();
}

const SolveResult& SteppedSolve::GetResult() const {
  return _search->GetResult();
}

const char* ToString(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved:
      return "solved";
    case SolveStatus::NoSolution:
      return "no solution";
    case SolveStatus::LimitReached:
      return "limit reached";
    case SolveStatus::Error:
      return "error";
  }
  return "error";
}

}  // namespace game::flow::solver
