/*
 * Keeps one verdict for one board, identified by the level's unit name together with the moves
 * played in it. Each Update first drops what belongs to another board, then starts a search if the
 * resting board is a new one, and gives the running search a slice of time. Decide takes the same
 * path but runs the search to its end in one call. Both hand a finished search to TakeResult,
 * which stores the verdict and announces a dead end.
 */
#include "game/flow/way_out_watch.h"

#include <chrono>

#include "engine/scene/scene.h"
#include "game/board/commentary_report.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/solver/level_solver.h"
#include "game/flow/solver/search_session.h"
#include "game/flow/undo_controller.h"
#include "game/player/zimbor.h"

namespace game::flow {

WayOutWatch* WayOutWatch::instance(const engine::scene::Scene& scene) {
  return scene.GetService<WayOutWatch>();
}

WayOutWatch::WayOutWatch() = default;
WayOutWatch::~WayOutWatch() = default;

void WayOutWatch::Awake() {
  // A second watch in the scene removes its own object and never gets a controller.
  if (!GetScene().ClaimService(this)) {
    GetScene().Destroy(GetObject());
    return;
  }
  _controller = GameController::instance(GetScene());
}

void WayOutWatch::OnDestroy() {
  GetScene().ReleaseService(this);
  // The search was built on the session, so it goes first.
  _search.reset();
  _session.reset();
}

// May fill `moves` and still return false, so callers use it only after true.
bool WayOutWatch::ReadRestingMoves(std::string& moves) const {
  if (!_controller || _controller->IsPaused() || _controller->IsLevelLoadingInProgress()) return false;
  if (!_controller->GetCurrentLevelInfo()) return false;
  const UndoController* undo = UndoController::instance(GetScene());
  if (!undo || undo->IsUndoPending() || undo->IsReplaying()) return false;
  const player::Zimbor* zimbor = _controller->GetZimbor();
  if (!zimbor || zimbor->IsLevelCompleted() || !zimbor->CanMove()) return false;
  moves = undo->GetMovesScript();
  // A board already searched skips the settling check, so its search keeps getting slices.
  if (moves == _searchedMoves && _controller->GetCurrentLevelUnitName() == _searchedUnit) return true;
  // A new board: searched only once nothing on it is still on its way.
  for (const board::Tile* tile : _controller->GetTiles()) {
    if (tile->IsSettling()) return false;
  }
  return true;
}

// Leaves the searched moves and unit alone: StartSearch overwrites them and ForgetOtherBoards
// clears them.
void WayOutWatch::Forget() {
  _search.reset();
  _verdict = Verdict::Unknown;
  _wayOut.clear();
  _searchSeconds = 0.0;
}

void WayOutWatch::StartSearch(const std::string& moves) {
  // Also ends the old search before the session it runs on is given another source.
  Forget();
  _searchedMoves = moves;
  _searchedUnit = _controller->GetCurrentLevelUnitName();
  solver::SolverOptions options;
  options.startMoves = moves;
  const solver::LevelSource source =
      levelSource ? levelSource(_searchedUnit) : solver::LevelSource::FromUnit(_searchedUnit);
  if (!_session) {
    _session = std::make_unique<solver::SearchSession>(source, options.frameSeconds, options.state);
  } else {
    _session->SetSource(source);
  }
  _search = std::make_unique<solver::SteppedSolve>(*_session, options);
}

void WayOutWatch::ForgetOtherBoards() {
  const UndoController* undo = UndoController::instance(GetScene());
  const bool sameBoard = _controller && undo && _controller->GetCurrentLevelUnitName() == _searchedUnit &&
                         undo->GetMovesScript() == _searchedMoves && !_controller->IsLevelLoadingInProgress();
  if (sameBoard || (_searchedUnit.empty() && _verdict == Verdict::Unknown && !_search)) return;
  // What was found is about a board that is no longer there.
  Forget();
  _searchedMoves.clear();
  _searchedUnit.clear();
}

void WayOutWatch::Update() {
  if (!enabled) return;
  ForgetOtherBoards();
  std::string moves;
  if (!ReadRestingMoves(moves)) return;
  // The moves alone do not tell boards apart: at the start of any level they are empty.
  if (moves != _searchedMoves || _controller->GetCurrentLevelUnitName() != _searchedUnit) StartSearch(moves);
  if (!_search) return;
  const auto started = std::chrono::steady_clock::now();
  const bool finished = _search->Advance(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(sliceSeconds)));
  // Counts the time really spent in Advance, not the time between frames. With slices of 0.002 s,
  // the limit of 3 s is reached after about 1500 frames.
  _searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (finished) {
    TakeResult();
  } else if (_searchSeconds > maxSearchSeconds) {
    // Too large to decide in time: better silent than wrong.
    _search.reset();
  }
}

// Looks at neither `enabled` nor maxSearchSeconds, so it blocks for as long as the search takes.
// If the board is not at rest, or its search has already ended or been given up, the verdict held
// so far is returned.
WayOutWatch::Verdict WayOutWatch::Decide() {
  ForgetOtherBoards();
  std::string moves;
  if (!ReadRestingMoves(moves)) return _verdict;
  if (moves != _searchedMoves || _controller->GetCurrentLevelUnitName() != _searchedUnit) StartSearch(moves);
  if (!_search) return _verdict;
  while (!_search->Advance(std::chrono::seconds(1))) {
  }
  TakeResult();
  return _verdict;
}

void WayOutWatch::TakeResult() {
  // Copied out because the search is dropped on the next line; by the time listeners hear of a
  // dead end, IsSearching is already false.
  const solver::SolveResult result = _search->GetResult();
  _search.reset();
  switch (result.status) {
    case solver::SolveStatus::Solved:
      _verdict = Verdict::WayOut;
      _wayOut = result.moves;
      return;
    case solver::SolveStatus::NoSolution: {
      _verdict = Verdict::NoWayOut;
      // With no restart and no undo there is nothing the player could do about it: nothing is said.
      const LevelInfo* info = _controller->GetCurrentLevelInfo();
      // The verdict stays NoWayOut here; just the comment and the signal are left out.
      if (!info || !info->showLevelRestartButton) return;
      board::ReportCommentary(GetScene(), common::ZimborTextEvent::NoWayOut);
      onNoWayOut.Invoke();
      return;
    }
    case solver::SolveStatus::LimitReached:
    case solver::SolveStatus::Error:
      _verdict = Verdict::Unknown;
      return;
  }
}

}  // namespace game::flow
