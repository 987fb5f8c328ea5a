#include "game/flow/solver/search_session.h"

#include <cctype>

#include "game/flow/game_controller.h"
#include "game/presentation/audio_controller.h"

namespace game::flow::solver {

SearchSession::SearchSession(LevelSource source, float frameSeconds, BoardStateOptions stateOptions)
    : _source(std::move(source)), _frameSeconds(frameSeconds), _reader(stateOptions) {}

void SearchSession::SetSource(LevelSource source) {
  // A unit of content/levels again after a text of the same name: the text must not stay in the way.
  if (_session && !_source.text.empty() && source.text.empty()) _session->RemoveLevelText(_source.unitName);
  _source = std::move(source);
}

bool SearchSession::Restart(std::string& error) {
  // Unloading the level and loading it again in the same scene spares building the main content anew;
  // a new scene is the way out when the unload fails.
  if (_session && _isLoaded) {
    const auto unload = _session->GetScene().UnloadUnitAsync(_loadedUnit);
    if (!_session->RunUntil([&] { return unload->isDone; }) || !unload->succeeded) _session.reset();
  }
  _isLoaded = false;
  if (!_session) {
    _session = std::make_unique<LevelSession>(engine::resources::Resources(), _frameSeconds);
    SilenceMusic(*_session);
  }
  ++_loads;
  _source.AddTo(*_session);
  if (!_session->Load(_source.unitName, error)) return false;
  _isLoaded = true;
  _loadedUnit = _source.unitName;
  if (!_session->GetZimbor()) {
    error = "the level has no start tile";
    return false;
  }
  _reader.Bind(_session->GetController());
  if (!Settle()) {
    error = "the level never comes to rest after it starts";
    return false;
  }
  return true;
}

SearchSession::MoveOutcome SearchSession::Play(board::TileDirection direction) {
  ++_moves;
  if (!_session->PlayMove(direction)) return MoveOutcome::Stuck;
  if (_session->IsLevelFinished()) return MoveOutcome::Finished;
  if (!Settle()) return MoveOutcome::Stuck;
  return _session->IsLevelFinished() ? MoveOutcome::Finished : MoveOutcome::Played;
}

bool SearchSession::Settle() {
  return WaitForRest(*_session, _reader, MAX_SETTLE_SECONDS);
}

void SilenceMusic(LevelSession& session) {
  presentation::AudioController* audio = session.GetMainContent().audio;
  // Before the first frame too: the controller starts its first track as the game starts, and with no
  // workshop to spread it over frames that track would be made whole in that one frame.
  if (audio) audio->DisableMusic();
  if (session.GetFrameCount() == 0) session.RunFrames(1);
  // A saved game's music setting, read as the game starts, is overruled again.
  if (audio) audio->DisableMusic();
}

bool WaitForRest(LevelSession& session, const BoardStateReader& reader, float maxSeconds) {
  // Every timed change of the board (a wire lighting, an antenna, a tile falling or sinking) runs in a
  // routine, so no routine running is the surest sign of rest. The board's own checks are the fallback
  // for a level with a routine that never ends: they hold once all that a state records has settled.
  const auto ready = [&] {
    return session.IsLevelFinished() || (session.IsReadyForMove() && reader.IsAtRest());
  };
  const engine::time::RoutineScheduler& routines = session.GetScene().GetRoutines();
  if (session.RunUntil([&] { return session.IsLevelFinished() || (ready() && routines.RunningCount() == 0); },
                       maxSeconds)) {
    return true;
  }
  return ready();
}

bool PlayMovesAtRest(LevelSession& session, std::string_view moves, std::string& error, int* movesPlayed) {
  int played = 0;
  const auto finish = [&](bool result) {
    if (movesPlayed) *movesPlayed = played;
    return result;
  };
  BoardStateReader reader;
  reader.Bind(session.GetController());
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const char letter = moves[i];
    if (std::isspace(static_cast<unsigned char>(letter))) continue;
    if (session.IsLevelFinished()) break;
    board::TileDirection direction;
    if (!MoveFromLetter(letter, direction)) {
      error = std::string("bad move letter '") + letter + "' at position " + std::to_string(i + 1) +
              " (use L, T, R, B)";
      return finish(false);
    }
    if (!WaitForRest(session, reader, SearchSession::MAX_SETTLE_SECONDS) || !session.PlayMove(direction)) {
      error = "move " + std::to_string(played + 1) + " never ended: the level is stuck";
      return finish(false);
    }
    ++played;
  }
  return finish(true);
}

}  // namespace game::flow::solver
