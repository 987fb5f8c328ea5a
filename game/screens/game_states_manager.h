// The screen machine, one instance per scene: exactly one screen is current; a change hands
// over in a timed routine on unscaled time in which the old screen fades out while the new one fades
// in. The current screen gets the frame, the back key (Escape on a keyboard, the phone's or the
// browser's back) and the level and colour notifications. Screens still to come are left empty: a
// change to an absent screen does nothing.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/common/level_params_services.h"
#include "game/persistence/game_services_screens.h"
#include "game/presentation/colors_preset.h"

namespace game::flow {
class GameController;
}

namespace game::presentation {
class ColorsManager;
}

namespace game::screens {

class ChaptersMenuState;
class CreditsMenuState;
class AchievementsMenuState;
class GameState;
class GameplayState;
class LanguagesMenuState;
class OptionsMenuState;
class CheatsMenuState;
class WardrobeMenuState;

class GameStatesManager : public engine::scene::Behaviour,
                          public common::IGameStates,
                          public persistence::IGameServicesScreens {
 public:
  // The scene's one GameStatesManager, or nullptr.
  static GameStatesManager* instance(const engine::scene::Scene& scene);

  // Authored: the screens (absent until their screen exists) and their hand-over durations.
  GameplayState* gameplayState = nullptr;
  GameState* encyclopediaState = nullptr;
  GameState* levelsMenuState = nullptr;
  ChaptersMenuState* chaptersMenuState = nullptr;
  WardrobeMenuState* wardrobeMenuState = nullptr;
  OptionsMenuState* optionsMenuState = nullptr;
  LanguagesMenuState* languagesMenuState = nullptr;
  CreditsMenuState* creditsMenuState = nullptr;
  GameState* resetProgressMenuState = nullptr;
  CheatsMenuState* cheatMenuState = nullptr;
  AchievementsMenuState* achievementsMenuState = nullptr;
  GameState* signInMenuState = nullptr;
  // Every screen that exists, in the order they were added.
  std::vector<GameState*> screens;
  float gameplayShowDuration = 0.7f;
  float encyclopediaShowDuration = 0.7f;
  float encyclopediaHideDuration = 0.7f;
  float levelsMenuShowDuration = 0.7f;
  float levelsMenuHideDuration = 0.7f;
  float chaptersMenuShowDuration = 0.7f;
  float chaptersMenuHideDuration = 0.7f;
  float creditsMenuShowDuration = 0.7f;
  float creditsMenuChapterEndShowDuration = 2.7f;
  float creditsMenuHideDuration = 0.7f;
  float optionsMenuShowDuration = 0.7f;
  float optionsMenuHideDuration = 0.7f;
  float languagesMenuShowDuration = 0.7f;
  float languagesMenuHideDuration = 0.7f;
  float resetProgressMenuShowDuration = 0.7f;
  float resetProgressMenuHideDuration = 0.7f;
  float cheatMenuShowDuration = 0.7f;
  float cheatMenuHideDuration = 0.7f;
  float signInMenuShowDuration = 0.7f;
  float signInMenuHideDuration = 0.7f;
  float wardrobeMenuShowDuration = 2.0f;
  float wardrobeMenuHideDuration = 1.5f;

  // Becomes the instance; a later copy destroys its own object.
  void Awake() override;
  void OnDestroy() override;
  // The back key, then the current screen's frame; neither while a change runs.
  void Update() override;

  // Listens to the level controller's and the colour manager's notifications; either may be null.
  void Connect(flow::GameController* controller, presentation::ColorsManager* colors);

  // Dropped while another change runs, and for an absent screen.
  void ChangeState(GameState* newState, float duration);

  void StartWithGameplayState() override;
  void StartWithLanguagesMenuState() override;
  void OpenEncyclopedia();
  // Back to the level that was being played; the gameplay screen takes note of the entries read.
  void CloseEncyclopedia();
  void OpenLevelsMenu();
  void CloseLevelsMenu();
  void OpenChaptersMenu();
  // Back to the levels menu, in the set chosen.
  void CloseChaptersMenu();
  // The credits: looping until closed (from the options screen), or once through at the end of a
  // chapter, closing by themselves into the chapters screen.
  void OpenCreditsMenu(bool chapterEnd);
  // Back to the options screen (the gameplay screen while there is none), or after a chapter's end
  // on to the chapters screen.
  void CloseCreditsMenu(bool chapterEnd);
  void OpenOptionsMenu();
  void CloseOptionsMenu();
  void OpenLanguagesMenu();
  // The wardrobe, from a wardrobe tile or, in cheat mode (the camera does not rise), from the cheat dialog.
  void OpenWardrobeMenu(bool cheatMode);
  // Back to the encyclopedia when an encyclopedia level is loaded, to the gameplay screen otherwise.
  void CloseWardrobeMenu();
  // Back to the options screen, or on the first launch into the game.
  void CloseLanguagesMenu(bool inOptionsMenu);
  void OpenResetProgressMenu();
  // Back to the options screen; a confirmed reset waits there until the options screen closes.
  void CloseResetProgressMenu(bool resetProgress);
  void OpenCheatsMenu();
  // Back to the options screen, or, when the code opened another screen, the options screen stops
  // expecting the dialog back.
  void CloseCheatsMenu(bool returnToOptions);
  // The sign-in dialog of the cloud saves, over the options screen and back to it.
  void OpenSignInMenu();
  void CloseSignInMenu();

  // The screen being switched to during a change, the current one otherwise.
  bool IsStateActive(const GameState* state) const;
  bool IsEncyclopediaActive() const { return IsStateActive(encyclopediaState); }
  bool IsStateChanging() const { return _isStateChanging; }
  GameState* GetCurrentState() const { return _currentState; }

  // Forwarded to the current screen, only when no change runs.
  void LevelShowing(int levelIndex);
  void LevelShown(int levelIndex);
  void LevelHiding();
  // To the current screen and, during a change, the next one as well.
  void ColorsPresetUpdate(const presentation::ColorsPreset& preset);
  void SocialServicesSignedIn() override;
  void SocialServicesSignedOut() override;
  // The game services ask for the achievements: the achievements screen opens over the current one and
  // closes back to it.
  void ShowAchievementsView() override;

 private:
  engine::time::Routine GameStateChanger(GameState* newState, float duration);
  void Disconnect();

  GameState* _currentState = nullptr;
  GameState* _nextState = nullptr;
  bool _isStateChanging = false;
  flow::GameController* _controller = nullptr;
  presentation::ColorsManager* _colors = nullptr;
  engine::Signal<int>::Id _showingListener = 0;
  engine::Signal<int>::Id _shownListener = 0;
  engine::Signal<>::Id _hidingListener = 0;
  engine::Signal<>::Id _chapterEndListener = 0;
  engine::Signal<const presentation::ColorsPreset&>::Id _colorsListener = 0;
};

}  // namespace game::screens
