// The screen current while the player plays a level: the six buttons (options, encyclopedia, levels
// menu, restart, turning the view left and right), the level's hint panel in the player's language,
// and two pop-ups (an unread encyclopedia entry, the puzzle levels unlocked). Which buttons show follows
// the loaded level's settings and the saved game. While it is current the level runs and Zimbor may
// move; behind any other screen the level is paused, Zimbor blocked and the level clock stopped.
// Buttons whose screen is still to come are shown where a level asks for them and do nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_group.h"
#include "game/animation/button_toggler.h"
#include "game/animation/canvas_group_toggler.h"
#include "game/screens/game_state.h"
#include "game/screens/gameplay_move_help.h"
#include "game/screens/link_view.h"
#include "game/screens/popup_button.h"
#include "game/texts/story_text.h"

namespace game::flow {
class GameController;
class LevelInfo;
}  // namespace game::flow

namespace game::screens {

class GameplayState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* optionsButton = nullptr;
  engine::ui::Button* encyclopediaButton = nullptr;
  engine::ui::Button* levelsButton = nullptr;
  engine::ui::Button* restartLevelButton = nullptr;
  engine::ui::Button* rotateLeftButton = nullptr;
  engine::ui::Button* rotateRightButton = nullptr;
  engine::scene::Object* cameraRotationButtons = nullptr;
  float buttonsShowingDuration = 0.7f;
  float buttonsHidingDuration = 0.7f;
  float levelUIShowingDuration = 0.3f;
  float levelUIHidingDuration = 0.3f;
  PopupButton unreadEncyclopediaEntryPopup;
  PopupButton puzzlesLevelsUnlockedPopup;
  // The undo button (gameplay_move_help.h).
  GameplayMoveHelp* moveHelp = nullptr;
  // The lines of a held tile's links (link_view.h).
  LinkView* linkView = nullptr;

  static constexpr const char* SCREEN_NAME = "gameplay";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  // Builds the screen's panel on the canvas and the level hint panels, which the level controller is
  // handed; then the set-up below.
  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  // Places the hint panels and the pop-ups for the canvas's size (a phone upright or sideways).
  void LayOut(glm::vec2 canvasSize) override;

  void ReturningFromEncyclopedia();
  void ReturningFromWardrobe() { _returningFromWardrobe = true; }
  void OnProgressReset();

  // Button handlers.
  void OnOptionsButton();
  void OnEncyclopediaButton();
  void OnLevelsButton();
  void OnRestartLevelButton();
  void OnRotateLeftButton();
  void OnRotateRightButton();
  void OnUnreadEncyclopediaEntryButton();
  void OnPuzzlesLevelsUnlockedButton();

  // Zimbor may move in the loaded level.
  bool CanZimborMove() const;
  bool CanShowLevelsButton() const;
  // The hints and the pop-ups' labels.
  std::vector<TextWidget> GetTextWidgets() const override;
  // Whether story dialogs show in a run without a saved game (the tools' sessions).
  bool showStoryWithoutSavedGame = true;
  // The story dialog of the level shown.
  const texts::StoryText& GetStoryText() const { return _storyText; }
  texts::StoryText& GetStoryText() { return _storyText; }
  // The text shown in the current hint panel, or null when none is shown.
  const engine::ui::Text* GetLevelSpecificUIText() const { return _levelSpecificUIText; }

 protected:
  void Update() override;
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnBackButton() override;
  void OnLevelShown(int levelIndex) override;
  void OnLevelHiding() override;
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void Setup();
  void SetupButtonToggler(engine::ui::Button& button, animation::ButtonToggler& toggler);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  void ShowButtonsInitialState();
  void ShowButtons();
  void UpdateLevelsButtonState(const flow::LevelInfo* levelInfo);
  void ShowLevelUI(int levelIndex);
  void HideLevelUI();
  void ShowLevelSpecificUI();
  void HideLevelSpecificUI();
  void ShowEncyclopediaUnreadEntryPopup();
  void ShowPuzzlesLevelsUnlockedPopup(int levelIndex);
  bool IsLevelLoading() const;
  void PlayClick();
  void BuildStoryPanel(engine::scene::Object& menu);
  void ShowStory(int levelIndex);
  void ApplyStoryToWidgets();
  void LetZimborSpeakUnlessStoryShows();

  struct StoryLabelWidgets {
    engine::scene::Object* object = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::VectorImage* icon = nullptr;
    engine::ui::Image* frame = nullptr;
    engine::ui::WidgetGroup* group = nullptr;
  };
  texts::StoryText _storyText;
  engine::ui::Button* _storyButton = nullptr;
  engine::ui::WidgetGroup* _storyGroup = nullptr;
  engine::ui::Image* _storyBacking = nullptr;
  std::vector<StoryLabelWidgets> _storyLabelWidgets;

  flow::GameController* _controller = nullptr;
  engine::ui::UiRenderer* _optionsButtonImage = nullptr;
  engine::ui::UiRenderer* _encyclopediaButtonImage = nullptr;
  engine::ui::UiRenderer* _levelsButtonImage = nullptr;
  engine::ui::UiRenderer* _restartLevelButtonImage = nullptr;
  engine::ui::UiRenderer* _rotateLeftButtonImage = nullptr;
  engine::ui::UiRenderer* _rotateRightButtonImage = nullptr;
  animation::CanvasGroupToggler _levelSpecificUIToggler;
  engine::ui::Text* _levelSpecificUIText = nullptr;
  animation::ButtonToggler _optionsButtonToggler;
  animation::ButtonToggler _encyclopediaButtonToggler;
  animation::ButtonToggler _levelsButtonToggler;
  animation::ButtonToggler _levelRestartButtonToggler;
  animation::CanvasGroupToggler _cameraRotationButtonsToggler;
  bool _canShowEncyclopediaHint = false;
  int _lastUnlockedEncyclopediaEntry = -1;
  int _unlockedEncyclopediaEntries = 0;
  bool _returningFromWardrobe = false;
  bool _showLevelsButton = false;
  std::array<engine::scene::Object*, 7> _hintPanels{};
};

}  // namespace game::screens
