/*
 * Switches the game between its screens, one change at a time. The Open and Close requests prepare
 * the target screen where needed and go through ChangeState, which starts the timed routine
 * GameStateChanger. While that runs, _isStateChanging makes further requests, the back key and
 * level notifications drop out; they are not queued. _currentState stays the old screen until the
 * routine ends, and _nextState names the incoming one. Connect ties the machine to the
 * controller's and colour manager's signals.
 */
#include "game/screens/game_states_manager.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/achievements_menu_state.h"
#include "game/screens/chapters_menu_state.h"
#include "game/screens/cheats_menu_state.h"
#include "game/screens/credits_menu_state.h"
#include "game/screens/game_state.h"
#include "game/screens/gameplay_state.h"
#include "game/screens/languages_menu_state.h"
#include "game/screens/options_menu_state.h"
#include "game/screens/wardrobe_menu_state.h"

namespace game::screens {

GameStatesManager* GameStatesManager::instance(const engine::scene::Scene& scene) {
  return scene.GetService<GameStatesManager>();
}

void GameStatesManager::Awake() {
  if (!GetScene().ClaimService(this)) GetScene().Destroy(GetObject());
}

void GameStatesManager::OnDestroy() {
  // The listeners capture this, so they have to be removed before the object goes.
  Disconnect();
  GetScene().ReleaseService(this);
}

void GameStatesManager::Connect(flow::GameController* controller, presentation::ColorsManager* colors) {
  // Removes the listeners from the former sources first; otherwise connecting twice would deliver
  // each notification twice and lose the old listener ids.
  Disconnect();
  _controller = controller;
  _colors = colors;
  if (_controller) {
    _controller->SetGameStates(this);
    _showingListener = _controller->onLevelShowing.Add([this](int index) { LevelShowing(index); });
    _shownListener = _controller->onLevelShown.Add([this](int index) { LevelShown(index); });
    _hidingListener = _controller->onLevelHiding.Add([this] { LevelHiding(); });
    // A chapter's end reaches the credits only if no change of screen is running at that moment.
    _chapterEndListener = _controller->onChapterEndReached.Add([this] { OpenCreditsMenu(true); });
  }
  if (_colors) {
    _colorsListener = _colors->onGameStatesColorsUpdate.Add(
        [this](const presentation::ColorsPreset& preset) { ColorsPresetUpdate(preset); });
  }
}

// Both sources are plain pointers and are called here, so they must still exist when this runs.
// Clearing them makes a second call do nothing.
void GameStatesManager::Disconnect() {
  if (_controller) {
    _controller->onLevelShowing.Remove(_showingListener);
    _controller->onLevelShown.Remove(_shownListener);
    _controller->onLevelHiding.Remove(_hidingListener);
    _controller->onChapterEndReached.Remove(_chapterEndListener);
    _controller->SetGameStates(nullptr);
  }
  if (_colors) _colors->onGameStatesColorsUpdate.Remove(_colorsListener);
  _controller = nullptr;
  _colors = nullptr;
}

void GameStatesManager::Update() {
  if (_isStateChanging || !_currentState) return;
  const engine::input::Input* input = engine::input::Input::instance;
  if (input && input->GetBackKeyDown()) _currentState->BackButton();
  // The back key may have started a change.
  if (!_isStateChanging && _currentState) _currentState->UpdateState();
}

void GameStatesManager::ChangeState(GameState* newState, float duration) {
  if (_isStateChanging || !newState) return;
  StartRoutine(GameStateChanger(newState, duration));
}

// Example: a duration of 0.5 gives speed 2, and frames of 0.15 s raise progress by 0.3. The hooks
// get 0, 0.3, 0.6 and 0.9; the next step reaches 1.2 and ends the loop. They never receive 1, so
// the final look must be set in the activated and left hooks. The very first screen has no old one
// and fades in alone.
engine::time::Routine GameStatesManager::GameStateChanger(GameState* newState, float duration) {
  GameState* old = _currentState;
  // Set before the first hook, so a change requested from inside a hook is dropped instead of
  // starting a second routine.
  _isStateChanging = true;
  _nextState = newState;
  // The old screen lets go before the new one enters; the encyclopedia, for one, closes its level
  // here, ahead of the next screen's entering hook.
  if (old) old->StateDeactivated();
  newState->StateEntered();
  float progress = 0.0f;
  const float speed = duration > 0.0f ? 1.0f / duration : 0.0f;
  if (old) old->StateLeaving(0.0f);
  newState->StateActivating(0.0f);
  co_await engine::time::NextFrame{};
  while (true) {
    // A duration of 0 ends on the first frame after the request.
    progress = speed > 0.0f ? progress + GetScene().GetClock().UnscaledDeltaTime() * speed : 1.0f;
    if (progress >= 1.0f) break;
    if (old) old->StateLeaving(progress);
    newState->StateActivating(progress);
    co_await engine::time::NextFrame{};
  }
  if (old) old->StateLeft();
  // Still inside the change: _currentState is the old screen and a ChangeState from this hook is
  // dropped. Requests and forwarded level notifications work again after the lines below.
  newState->StateActivated();
  _isStateChanging = false;
  _currentState = newState;
  _nextState = nullptr;
}

void GameStatesManager::StartWithGameplayState() {
  ChangeState(gameplayState, gameplayShowDuration);
}

void GameStatesManager::StartWithLanguagesMenuState() {
  ChangeState(languagesMenuState, languagesMenuShowDuration);
}

void GameStatesManager::OpenEncyclopedia() {
  ChangeState(encyclopediaState, encyclopediaShowDuration);
}

void GameStatesManager::CloseEncyclopedia() {
  // ChangeState makes the busy check too, but it has to come first here, or the gameplay screen
  // would be prepared for a return that does not happen. Other requests that prepare a screen
  // repeat the check for the same reason.
  if (_isStateChanging || !gameplayState) return;
  gameplayState->ReturningFromEncyclopedia();
  ChangeState(gameplayState, encyclopediaHideDuration);
}

void GameStatesManager::OpenLevelsMenu() {
  ChangeState(levelsMenuState, levelsMenuShowDuration);
}

void GameStatesManager::CloseLevelsMenu() {
  ChangeState(gameplayState, levelsMenuHideDuration);
}

void GameStatesManager::OpenChaptersMenu() {
  ChangeState(chaptersMenuState, chaptersMenuShowDuration);
}

void GameStatesManager::CloseChaptersMenu() {
  ChangeState(levelsMenuState, chaptersMenuHideDuration);
}

void GameStatesManager::OpenCreditsMenu(bool chapterEnd) {
  if (_isStateChanging || !creditsMenuState) return;
  // The mode is set before the change so that the entering hook already finds it.
  if (chapterEnd) creditsMenuState->SetChapterEndMode();
  ChangeState(creditsMenuState, chapterEnd ? creditsMenuChapterEndShowDuration : creditsMenuShowDuration);
}

void GameStatesManager::CloseCreditsMenu(bool chapterEnd) {
  if (_isStateChanging) return;
  // Without a chapters screen, a chapter's end falls through to the ordinary way back.
  if (chapterEnd && chaptersMenuState) {
    chaptersMenuState->SetAfterChapterEndMode();
    ChangeState(chaptersMenuState, creditsMenuHideDuration);
    return;
  }
  // Never a dead end: without the options screen the credits close into the game.
  ChangeState(optionsMenuState ? static_cast<GameState*>(optionsMenuState) : gameplayState,
              creditsMenuHideDuration);
}

void GameStatesManager::OpenOptionsMenu() {
  ChangeState(optionsMenuState, optionsMenuShowDuration);
}

void GameStatesManager::CloseOptionsMenu() {
  ChangeState(gameplayState, optionsMenuHideDuration);
}

void GameStatesManager::OpenWardrobeMenu(bool cheatMode) {
  if (!wardrobeMenuState || _isStateChanging) return;
  if (cheatMode) wardrobeMenuState->SetCheatMode();
  ChangeState(wardrobeMenuState, wardrobeMenuShowDuration);
}

void GameStatesManager::CloseWardrobeMenu() {
  // The loaded level decides, not the screen the wardrobe was opened from; without an encyclopedia
  // screen the way back is the gameplay screen.
  const bool inEncyclopedia = _controller && _controller->IsEncyclopediaLevelLoaded() && encyclopediaState;
  ChangeState(inEncyclopedia ? encyclopediaState : static_cast<GameState*>(gameplayState),
              wardrobeMenuHideDuration);
}

void GameStatesManager::OpenLanguagesMenu() {
  ChangeState(languagesMenuState, languagesMenuShowDuration);
}

void GameStatesManager::CloseLanguagesMenu(bool inOptionsMenu) {
  if (_isStateChanging) return;
  if (inOptionsMenu) {
    if (optionsMenuState) optionsMenuState->ReturningFromGameOptions();
    ChangeState(optionsMenuState, languagesMenuHideDuration);
    return;
  }
  if (!gameplayState) return;
  // Only the first launch's choice starts the game; a level in play goes on.
  if (_controller && _controller->GetCurrentLevelUnitName().empty()) _controller->OnGameCanBeStarted();
  ChangeState(gameplayState, gameplayShowDuration);
}

void GameStatesManager::OpenResetProgressMenu() {
  ChangeState(resetProgressMenuState, resetProgressMenuShowDuration);
}

void GameStatesManager::CloseResetProgressMenu(bool resetProgress) {
  // A tap that lands while another hand-over runs must not arm a reset that never shows.
  if (_isStateChanging || !optionsMenuState) return;
  if (resetProgress) {
    optionsMenuState->SetResetProgressMode();
    // Told right away, before the hand-over starts, while the options screen has only been put in
    // its reset mode.
    if (gameplayState) gameplayState->OnProgressReset();
  } else {
    optionsMenuState->ReturningFromOtherOptions();
  }
  ChangeState(optionsMenuState, resetProgressMenuHideDuration);
}

void GameStatesManager::OpenCheatsMenu() {
  ChangeState(cheatMenuState, cheatMenuShowDuration);
}

void GameStatesManager::CloseCheatsMenu(bool returnToOptions) {
  if (!optionsMenuState) return;
  if (!returnToOptions) {
    // Comes before the busy check, unlike in the other branch: when the code has opened another
    // screen a change is already running, and returning first would leave the options screen
    // waiting for the dialog.
    optionsMenuState->CancelReturningFromOtherOptions();
    // The screen the code opened is already on its way in.
    if (_isStateChanging) return;
  } else {
    if (_isStateChanging) return;
    optionsMenuState->ReturningFromOtherOptions();
  }
  ChangeState(optionsMenuState, cheatMenuHideDuration);
}

void GameStatesManager::OpenSignInMenu() {
  ChangeState(signInMenuState, signInMenuShowDuration);
}

void GameStatesManager::CloseSignInMenu() {
  if (!optionsMenuState || _isStateChanging) return;
  optionsMenuState->ReturningFromOtherOptions();
  ChangeState(optionsMenuState, signInMenuHideDuration);
}

bool GameStatesManager::IsStateActive(const GameState* state) const {
  // The null test matters: before the first screen is current both pointers are null, and an
  // absent screen would otherwise count as active.
  return state && (_isStateChanging ? _nextState == state : _currentState == state);
}

void GameStatesManager::LevelShowing(int levelIndex) {
  // Nothing is kept for later, so a screen that needs a notification sent during its fade in must
  // ask the controller once it is activated, as the encyclopedia does.
  if (!_isStateChanging && _currentState) _currentState->LevelShowing(levelIndex);
}

void GameStatesManager::LevelShown(int levelIndex) {
  if (!_isStateChanging && _currentState) _currentState->LevelShown(levelIndex);
}

void GameStatesManager::LevelHiding() {
  if (!_isStateChanging && _currentState) _currentState->LevelHiding();
}

void GameStatesManager::ColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  if (_currentState) _currentState->ColorsPresetUpdate(preset);
  // Colours pass during a change because both screens are visible. ChangeState accepts the screen
  // that is already current, and the last comparison keeps it from being told twice.
  if (_isStateChanging && _nextState && _nextState != _currentState) _nextState->ColorsPresetUpdate(preset);
}

void GameStatesManager::ShowAchievementsView() {
  // Asking again from the achievements screen is ignored; it would otherwise become its own return
  // screen and could not be closed to another one.
  if (!achievementsMenuState || _isStateChanging || _currentState == achievementsMenuState) return;
  achievementsMenuState->SetReturnState(_currentState);
  ChangeState(achievementsMenuState, optionsMenuShowDuration);
}

void GameStatesManager::SocialServicesSignedIn() {
  // Unlike the level notifications, this also passes during a change, and goes to the screen being
  // left.
  if (_currentState) _currentState->SocialServicesSignedIn();
}

void GameStatesManager::SocialServicesSignedOut() {
  if (_currentState) _currentState->SocialServicesSignedOut();
}

}  // namespace game::screens
