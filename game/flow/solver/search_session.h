// The one live level the solver plays on: the game's own level session, loaded afresh when the search
// needs to start over, a move at a time, each followed by the board coming to rest so that what it
// captures is the board's settled state. The game keeps one level controller and one Zimbor per run,
// so a search has exactly one of these; it never copies a board, it replays moves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/board/tile_direction.h"
#include "game/flow/level_session.h"
#include "game/flow/solver/board_state.h"
#include "game/flow/solver/level_source.h"

namespace game::flow::solver {

// Stops the session's music for good. Nobody listens to a headless run, and every new track is
// synthesised when it comes up, which costs far more than the moves played meanwhile. Call it before the
// first load: no track is asked for in the game's first frame, which it runs if none has run (the audio
// controller reads its settings as the game starts), nor for any level's mood after.
void SilenceMusic(LevelSession& session);

// Runs frames until the board is at rest: Zimbor would take a move and nothing the state records is
// still changing (or the level is over); false when that takes longer than maxSeconds.
bool WaitForRest(LevelSession& session, const BoardStateReader& reader, float maxSeconds);

// Plays L, T, R, B letters the way the solver plays them, each once the board is at rest (a gap has
// swallowed its tool, the wires have lit), so a solution the solver found plays out the same. Stops
// at the end of the level; false with the reason for a bad letter or a move that never ends.
bool PlayMovesAtRest(LevelSession& session, std::string_view moves, std::string& error,
                     int* movesPlayed = nullptr);

class SearchSession {
 public:
  enum class MoveOutcome {
    Played,    // the move (or a bump) played out and the board came to rest
    Finished,  // Zimbor reached the end tile
    Stuck,     // Zimbor never became ready again, or the board never came to rest
  };

  // Longest a board may take to come to rest after a move before it counts as stuck.
  static constexpr float MAX_SETTLE_SECONDS = 5.0f;

  SearchSession(LevelSource source, float frameSeconds, BoardStateOptions stateOptions);

  // Another level (or the same one from another file): the next Restart loads it, in the same game.
  void SetSource(LevelSource source);
  const LevelSource& GetSource() const { return _source; }
  // Loads the level as it starts (unloading the previous load first); false with the reason.
  bool Restart(std::string& error);
  MoveOutcome Play(board::TileDirection direction);
  BoardState Capture() const { return _reader.Capture(); }

  int GetLoadsCount() const { return _loads; }
  int GetMovesCount() const { return _moves; }

 private:
  // Runs frames until the board is at rest; false when it does not come to rest in time.
  bool Settle();

  LevelSource _source;
  // The unit loaded now, which the next Restart unloads.
  std::string _loadedUnit;
  float _frameSeconds;
  std::unique_ptr<LevelSession> _session;
  BoardStateReader _reader;
  bool _isLoaded = false;
  int _loads = 0;
  int _moves = 0;
};

}  // namespace game::flow::solver
