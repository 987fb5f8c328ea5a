#include "game/screens/texts_off.h"

#include "game/persistence/saved_game.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/screens_content.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::screens {

void TurnStoryAndRemarksOff(engine::scene::Scene& scene) {
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(scene)) {
    saved->showStory = false;
    saved->zimborTextsOption = persistence::ZimborTextsOption::Never;
  }
  if (GameStatesManager* states = FindGameStates(scene); states && states->gameplayState)
    states->gameplayState->showStoryWithoutSavedGame = false;
  if (texts::ZimborTextController* controller = texts::ZimborTextController::instance(scene)) {
    controller->optionWithoutSavedGame = persistence::ZimborTextsOption::Never;
    controller->OnZimborTextsOptionChanged();
  }
}

}  // namespace game::screens
