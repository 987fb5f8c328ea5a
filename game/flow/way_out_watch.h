// Whether the end can still be reached from where Zimbor stands. After every move, once the board is at
// rest, the level's own rules are searched from the board the moves since the start lead to, on a
// board of the watch's own (another headless game), a slice of at most `sliceSeconds` a frame so the
// search never costs the player a frame. A search that cannot decide within `maxSearchSeconds` says
// nothing. What it finds also holds a shortest way on from here, which the hints show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "game/flow/solver/level_source.h"

namespace game::flow::solver {
class SearchSession;
class SteppedSolve;
}  // namespace game::flow::solver

namespace game::flow {

class GameController;
class UndoController;

class WayOutWatch : public engine::scene::Behaviour {
 public:
  enum class Verdict {
    Unknown,   // not searched yet, still searching, or too large to decide
    WayOut,    // the end can be reached; GetWayOut holds a shortest way
    NoWayOut,  // every board the rules allow from here was tried: the end is out of reach
  };

  // Off, it searches nothing (the headless tools play far more boards than anyone looks at).
  bool enabled = true;
  // Wall time a frame may give the search, and the most it may take before it gives up.
  float sliceSeconds = 0.002f;
  float maxSearchSeconds = 3.0f;
  // Where a level's text comes from when it is not a unit of content/levels (the tools' own levels).
  std::function<solver::LevelSource(const std::string& unitName)> levelSource;

  static WayOutWatch* instance(const engine::scene::Scene& scene);

  WayOutWatch();
  ~WayOutWatch() override;

  void Awake() override;
  void OnDestroy() override;
  // Starts a search once the board has come to rest after a move, and gives the running one its slice.
  void Update() override;

  Verdict GetVerdict() const { return _verdict; }
  bool IsSearching() const { return _search != nullptr; }
  // The moves the verdict is about (the rolls since the level appeared).
  const std::string& GetSearchedMoves() const { return _searchedMoves; }
  // A shortest way to the end from the searched board (L, T, R, B), when the verdict is WayOut.
  const std::string& GetWayOut() const { return _wayOut; }
  // Runs the search to its end now, slices or not (tests and tools); the verdict after, Unknown while
  // the board is not at rest.
  Verdict Decide();

  // The verdict changed to NoWayOut.
  engine::Signal<> onNoWayOut;

 private:
  // The moves since the level appeared, when the board is at rest and Zimbor could move.
  bool ReadRestingMoves(std::string& moves) const;
  void StartSearch(const std::string& moves);
  void TakeResult();
  void Forget();
  // Drops the verdict and the search of a board other than the one on screen.
  void ForgetOtherBoards();

  GameController* _controller = nullptr;
  // The watch's own game, kept from one search to the next: building one costs more than a search.
  std::unique_ptr<solver::SearchSession> _session;
  std::unique_ptr<solver::SteppedSolve> _search;
  std::string _searchedMoves;
  std::string _searchedUnit;
  std::string _wayOut;
  Verdict _verdict = Verdict::Unknown;
  // Wall seconds the running search has had.
  double _searchSeconds = 0.0;
};

}  // namespace game::flow
