#include "game/screens/scripted_run.h"

#include "game/flow/level_session.h"
#include "game/flow/solver/search_session.h"
#include "game/screens/screen_script.h"

namespace game::screens {

bool PlayScriptToEnd(flow::LevelSession& session, std::string_view moves, bool atRest, std::string& error,
                     int& played) {
  played = 0;
  SessionScriptTarget target(session);
  const bool ran = atRest ? flow::solver::PlayMovesAtRest(session, moves, error, &played)
                          : PlayScreenScript(target, moves, error, &played);
  session.RunUntil([&] { return session.IsLevelFinished(); }, 1.0f);
  return ran;
}

}  // namespace game::screens
