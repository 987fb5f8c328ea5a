/*
 * Turns the page address into one complete run of a level and returns its result as JSON. One
 * local session carries everything: it is seeded, given its language, loaded with the level and
 * then played to the end of the script before the report is read from its scene and controller. An
 * unknown language or a level that fails to load returns an object holding only an error.
 */
#include "apps/web/scripted_play.h"

#include <string>

#include "engine/platform/web/page_query.h"
#include "engine/resources/resources.h"
#include "game/flow/board_report.h"
#include "game/flow/level_session.h"
#include "game/flow/named_level.h"
#include "game/screens/screens_content.h"
#include "game/screens/scripted_run.h"
#include "game/screens/texts_report.h"

namespace web {

std::optional<nlohmann::json> RunScriptedPlayIfAsked() {
  const std::optional<std::string> moves = engine::platform::web::GetQueryParameter("script");
  if (!moves) return std::nullopt;
  const std::string level = engine::platform::web::GetQueryParameter("level").value_or("");

  // As `zimbor-cli play` plays: with the screens, the default frame time and seed.
  game::flow::LevelSession session(engine::resources::Resources(),
                                   game::flow::LevelSession::DEFAULT_FRAME_SECONDS,
                                   game::screens::AddScreens);
  // Seeded before the level loads, so whatever loading or playing draws from this generator starts
  // from the same state on each run.
  session.GetScene().GetRandom().Seed(1);
  std::string error;
  // In the language asked for (&language=Polish), English otherwise.
  const std::string language = engine::platform::web::GetQueryParameter("language").value_or("");
  if (!language.empty() && !game::screens::ShowLanguageNamed(session.GetScene(), language))
    return nlohmann::json{{"error", "no language '" + language + "'"}};
  if (!game::flow::LoadNamedLevel(session, level, error)) return nlohmann::json{{"error", error}};
  int played = 0;
  const bool ran = game::screens::PlayScriptToEnd(session, *moves, false, error, played);

  nlohmann::json result;
  result["level"] = level;
  result["moves"] = played;
  result["completed"] = session.IsLevelFinished();
  // A script that fails midway still gets the full report, with the error beside the count of
  // moves and the board reached.
  if (!ran) result["error"] = error;
  result["remarks"] = game::screens::DescribeRemarks(session.GetScene());
  result["story"] = game::screens::DescribeStory(session.GetScene());
  result["board"] = game::flow::DescribeBoard(session.GetController());
  result["hash"] = game::flow::HashLevelState(session.GetController(), session.IsLevelFinished());
  return result;
}

}  // namespace web
