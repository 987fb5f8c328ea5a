// The options screen, opened from the gameplay screen: the camera rises above the level and the
// options mood blends in while it shows. Its basic page switches sound, music and story dialogs, cycles
// how often Zimbor comments and opens the language choice; behind "More options" the list slides up to
// the advanced page: the resolution cap, the progress reset, the credits, the game-services buttons
// and the version line, whose fifth tap opens the hidden code entry. A confirmed reset waits until the
// screen closes, so the player still sees the level they played.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_group.h"
#include "game/animation/generic_toggler.h"
#include "game/persistence/setting_choices.h"
#include "game/presentation/colors_preset.h"
#include "game/screens/game_state.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

class OptionsMenuState : public GameState {
 public:
  // A resolution button's caption and the frame that marks the chosen cap.
  struct ButtonWithFrame {
    engine::ui::Text* text = nullptr;
    engine::ui::UiRenderer* frame = nullptr;
  };

  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Text* soundLabel = nullptr;
  engine::ui::Button* soundButton = nullptr;
  engine::ui::Text* musicLabel = nullptr;
  engine::ui::Button* musicButton = nullptr;
  engine::ui::Text* languageLabel = nullptr;
  engine::ui::Button* languageButton = nullptr;
  engine::ui::Image* languageImage = nullptr;
  engine::ui::Text* storyLabel = nullptr;
  engine::ui::Button* storyButton = nullptr;
  engine::ui::Text* chattersLabel = nullptr;
  engine::ui::Button* chattersButton = nullptr;
  engine::ui::Button* advancedButton = nullptr;
  engine::ui::Text* resolutionLabel = nullptr;
  engine::ui::Button* resolutionButton720p = nullptr;
  engine::ui::Button* resolutionButton1080p = nullptr;
  engine::ui::Button* resolutionButtonNative = nullptr;
  engine::ui::Button* resetProgressButton = nullptr;
  engine::ui::Text* gameVersionLabel = nullptr;
  engine::ui::Button* gameVersionButton = nullptr;
  engine::ui::Button* creditsButton = nullptr;
  std::vector<engine::ui::UiRenderer*> separators;
  engine::scene::Object* gameServices = nullptr;
  engine::ui::Button* signInButton = nullptr;
  engine::ui::Button* signOutButton = nullptr;
  engine::ui::Button* achievementsButton = nullptr;
  engine::ui::UiRenderer* gameServicesSeparator = nullptr;
  std::vector<engine::ui::WidgetGroup*> basicOptionsCanvasGroups;
  std::vector<engine::ui::WidgetGroup*> advancedOptionsCanvasGroups;
  engine::scene::Object* optionsVerticalLayout = nullptr;
  float advancedAnimationBasePadding = 100.0f;
  float advancedOptionsAnimationDuration = 0.3f;
  // A fraction of the page switch.
  float advancedOptionsOpacitiyAnimationDuration = 0.4f;
  // How far the camera rises while the screen shows.
  float menuCameraOffset = 20.0f;
  int cheatMenuTaps = 5;

  static constexpr const char* SCREEN_NAME = "options";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;
  std::vector<TextWidget> GetTextWidgets() const override;
  int GetPagesCount() const override { return 2; }
  void ShowPage(int page) override;

  // The reset-progress dialog was confirmed: the reset happens as this screen closes.
  void SetResetProgressMode() { _resetProgressMode = true; }
  void ReturningFromGameOptions() {}
  void ReturningFromOtherOptions() {}
  // The dialog that was open will not come back here (it opened another screen).
  void CancelReturningFromOtherOptions() { _isNestedMenuActive = false; }

  bool IsAdvancedPageShown() const { return _advancedOptionsToggler.IsSecondActive(); }
  bool IsPageSwitching() const { return _advancedOptionsToggler.IsTogglingState(); }
  bool IsResetProgressPending() const { return _resetProgressMode; }

  // Button handlers.
  void OnSoundButton();
  void OnMusicButton();
  void OnStoryButton();
  void OnChattersButton();
  void OnResolutionButton720p() { SetResolutionOption(persistence::ResolutionCap::CapAt720p); }
  void OnResolutionButton1080p() { SetResolutionOption(persistence::ResolutionCap::CapAt1080p); }
  void OnResolutionButtonNative() { SetResolutionOption(persistence::ResolutionCap::None); }
  void OnLanguageButton();
  void OnCreditsButton();
  void OnResetProgressButton();
  void OnGameVersionButton();
  void OnSignInButton();
  void OnSignOutButton();
  void OnAchievementsButton();
  void OnAdvancedOptionsButton();
  void OnCloseButton();

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;
  void OnSocialServicesSignedIn() override { UpdateGameServicesButtons(); }
  void OnSocialServicesSignedOut() override { UpdateGameServicesButtons(); }

 private:
  // One line of the list: what it holds and how tall it stands.
  struct Row {
    engine::scene::Object* object = nullptr;
    float height = 0.0f;
  };

  void SetResolutionOption(persistence::ResolutionCap cap);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  void ShowCurrentSettings();
  void SetTexts();
  void UpdateGameServicesButtons();
  void SetCameraHeight(float offset);
  bool IsCameraLeftAlone() const { return _isNestedMenuActive || _resetProgressMode; }
  // The list's rows from `topPadding` down.
  void RebuildLayout(float topPadding);
  void OnPageSwitchStarted();
  void OnPageSwitchProgress(float progress);
  void OnPageSwitchFinished(bool basicPage);
  void SetPageOpacity(float basic, float advanced);
  float GetPaddingOfRow(std::size_t row) const;
  void PlayClick();
  bool HasOpened() const;

  // Lives as long as the screens: both belong to the main content.
  flow::GameController* _controller = nullptr;
  float _originalCameraY = 0.0f;
  presentation::ColorsPreset _originalColorsPreset;
  bool _hasOriginalColorsPreset = false;
  bool _isNestedMenuActive = false;
  bool _resetProgressMode = false;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::VectorImage* _soundImage = nullptr;
  engine::ui::VectorImage* _musicImage = nullptr;
  engine::ui::VectorImage* _storyImage = nullptr;
  engine::ui::VectorImage* _chattersImage = nullptr;
  std::array<engine::ui::VectorImage*, 3> _resolutionImages{};
  engine::ui::Text* _advancedText = nullptr;
  engine::ui::Text* _resetProgressText = nullptr;
  engine::ui::Text* _creditsText = nullptr;
  engine::ui::Text* _gameVersionText = nullptr;
  engine::ui::Text* _signInText = nullptr;
  engine::ui::Text* _signOutText = nullptr;
  engine::ui::Text* _achievementsText = nullptr;
  std::array<ButtonWithFrame, 3> _resolutionButtons{};
  std::vector<engine::ui::UiRenderer*> _buttonBackings;
  animation::GenericToggler _advancedOptionsToggler;
  float _advancedAnimationSourcePadding = 0.0f;
  float _advancedAnimationTargetPadding = 0.0f;
  int _cheatMenuCounter = 0;
  std::vector<Row> _rows;
  // The row the advanced button stands in: the rows before it are the basic page.
  std::size_t _advancedRow = 0;
  float _basicPadding = 0.0f;
  float _canvasHeight = 0.0f;
};

}  // namespace game::screens
