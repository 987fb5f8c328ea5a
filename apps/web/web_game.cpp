#include "apps/web/web_game.h"

#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_lookup.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screens_content.h"

namespace web {

void WebGame::DescribeScreens(engine::scene::Scene& scene, glm::ivec2 screenSize, State& state) {
  state.screenName = game::screens::GetCurrentScreenName(scene);
  for (const engine::ui::InputWidget& widget : engine::ui::ListInputWidgets(scene)) {
    // The page counts from the top.
    state.widgets.push_back(
        {widget.name, {widget.tapPoint.x, static_cast<float>(screenSize.y) - widget.tapPoint.y}});
  }
  const game::screens::GameplayState* gameplay = scene.FindFirstOfType<game::screens::GameplayState>();
  const engine::ui::Text* hint = gameplay ? gameplay->GetLevelSpecificUIText() : nullptr;
  if (hint && hint->GetObject().IsActive()) state.hint = hint->text;
  // The undo and restart buttons pulse: the end is out of reach from the board on screen.
  state.noWayOut = gameplay && gameplay->moveHelp && gameplay->moveHelp->IsPulsing();
}

}  // namespace web
