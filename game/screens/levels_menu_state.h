// The levels menu: the level stays on screen while the camera zooms out, and the player picks another
// level of the set with the previous and next buttons, a swipe across the middle of the screen or a tap
// on the looping strip of numbered levels; each choice swaps the level behind the menu at once, its
// animations running faster. A tap in the middle plays the level shown. After the last unlocked level
// the strip may offer the locked level: it shows a stand-in with a tab that unlocks it by skipping.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/animation/canvas_group_toggler.h"
#include "game/animation/generic_toggler.h"
#include "game/screens/game_state.h"
#include "game/screens/levels_scrollbar.h"
#include "game/screens/popup_button.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

class LevelsMenuState : public GameState {
 public:
  enum class SubState { Level, UnlockLevel };

  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* chaptersButton = nullptr;
  engine::ui::Button* previousLevelButton = nullptr;
  engine::ui::Button* nextLevelButton = nullptr;
  // The middle of the screen: a tap there plays the level shown (or unlocks the locked one).
  engine::ui::Button* playLevelButton = nullptr;
  engine::ui::Text* levelIndexLabel = nullptr;
  LevelsScrollbar* levelsScrollbar = nullptr;
  engine::ui::Button* unlockLevelTab = nullptr;
  engine::ui::Text* unlockLevelLabel = nullptr;
  PopupButton puzzlesLevelsUnlockedPopup;
  float levelIndexLabelShowingDuration = 0.3f;
  float levelIndexLabelHidingDuration = 0.3f;
  // Far enough out that the level reads as one of many, close enough to make it out.
  float levelsMenuCameraSize = 8.0f;
  float levelAnimationSpeedMultiplier = 2.0f;
  float lockedLevelTabShowingDuration = 0.3f;
  float lockedLevelTabHidingDuration = 0.3f;

  // The middle of the screen, as shares of its width and height, where swipes and taps count.
  static constexpr glm::vec2 TOUCH_AREA_MIN{0.2f, 0.3f};
  static constexpr glm::vec2 TOUCH_AREA_MAX{0.8f, 0.7f};

  static constexpr const char* SCREEN_NAME = "levels";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;

  void OnCloseButton();
  void OnChaptersButton();
  void OnPreviousLevelButton();
  void OnNextLevelButton();
  void OnPuzzlesLevelsUnlockedButton() { OnChaptersButton(); }
  void OnUnlockLevelButton();

  SubState GetSubState() const { return _subState; }
  // A swipe from `from` to `to`, both as shares of the screen: true when it was one (and acted on).
  bool CheckSwipe(glm::vec2 from, glm::vec2 to);
  static bool IsPointWithinSwipeableArea(glm::vec2 point);
  static bool IsPointWithinTappableArea(glm::vec2 point) { return IsPointWithinSwipeableArea(point); }

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnUpdateState() override;
  void OnLevelShowing(int levelIndex) override;
  void OnLevelHiding() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void UnlockLevel();
  void ShowLevelIndexLabel(int levelIndex);
  void ShowUnlockLevelLabel();
  void HideLevelIndexLabel();
  void ShowUnlockLevelTab();
  void HideLockedLevelTabs(bool force);
  void SetupLevelsButtons();
  bool ShouldShowLockedLevelOnPrevious() const;
  bool ShouldShowLockedLevelOnNext() const;
  void UpdateTouchInput();
  bool CheckTouchInputForSwipe(glm::vec2 position);
  void CheckTouchInputForLevelTapped(glm::vec2 position);
  void OnPlayLevelButton();
  // A previous or next step asked for while a level switch runs.
  void StepDuringSwitch(int (*wrap)(int levelIndex, int unlockedCount, int hiddenCount));
  glm::vec2 GetNormalizedTouchPosition(glm::vec2 pixel) const { return pixel * _screenSizeInv; }
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  void SetTexts();
  // The hand-over's camera size, panel opacity and animation speed at eased progress `e`.
  void ApplyHandOver(float e);
  bool IsLevelLoading() const;
  void PlayClick();

  flow::GameController* _controller = nullptr;
  float _originalCameraSize = 5.0f;
  animation::GenericToggler _levelIndexLabelToggler;
  animation::CanvasGroupToggler _unlockLevelTabToggler;
  bool _isTouchActive = false;
  // The touch began on the middle's own button: its lift is the tap, unless it became a swipe.
  bool _isTouchOnPlayButton = false;
  bool _isTouchSpent = false;
  glm::vec2 _touchBasePosition{0.0f};
  glm::vec2 _screenSizeInv{0.0f};
  SubState _subState = SubState::Level;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::UiRenderer* _chaptersButtonImage = nullptr;
  engine::ui::UiRenderer* _previousLevelButtonImage = nullptr;
  engine::ui::UiRenderer* _nextLevelButtonImage = nullptr;
  engine::ui::UiRenderer* _unlockLevelTabImage = nullptr;
  engine::scene::Object* _strip = nullptr;
};

}  // namespace game::screens
