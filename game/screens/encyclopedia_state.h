// The encyclopedia: the level gives way to a small level that shows one mechanism at work, with its
// title and a short description; Zimbor may try it out. The player steps through the entries unlocked
// so far with the previous and next buttons, restarts an entry's level, and on closing goes back to the
// level being played. It opens on the first entry not read yet; a marker shows while one is left.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/animation/canvas_renderer_toggler.h"
#include "game/animation/generic_toggler.h"
#include "game/screens/game_state.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

class EncyclopediaState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* previousLevelButton = nullptr;
  engine::ui::Button* nextLevelButton = nullptr;
  engine::ui::Button* restartLevelButton = nullptr;
  // Shown while some unlocked entry has not been opened yet.
  engine::ui::UiRenderer* encyclopediaEntryImage = nullptr;
  engine::ui::Text* titleLabel = nullptr;
  engine::ui::Text* descriptionLabel = nullptr;
  float levelAnimationSpeedMultiplier = 2.0f;
  float labelsShowingDuration = 0.3f;
  float labelsHidingDuration = 0.3f;
  float encyclopediaEntryShowingDuration = 0.3f;
  float encyclopediaEntryHidingDuration = 0.3f;

  static constexpr const char* SCREEN_NAME = "encyclopedia";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;

  void OnCloseButton();
  void OnPreviousButton();
  void OnNextButton();
  void OnRestartLevelButton();

  // The entry to open with: the first unread one, or the last one opened once all have been.
  int FindCurrentLevel() const;
  int GetCurrentEncyclopediaLevel() const { return _currentEncyclopediaLevel; }
  int GetMaxEncyclopediaLevel() const { return _maxEncyclopediaLevel; }

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnLevelShowing(int levelIndex) override;
  void OnLevelShown(int levelIndex) override;
  void OnLevelHiding() override;
  void OnUpdateState() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void ShowLabels(int levelIndex);
  void HideLabels();
  void SetLabelsOpacity(float opacity);
  void UpdateLastUnlockedEncyclopediaEntry(int levelIndex);
  void ShowEntry(int entry);
  // Unlocked entries this game has a level for.
  int CountUnlockedEntries() const;
  bool HasUnreadEntry() const;
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  bool IsLevelLoading() const;
  void PlayClick();

  flow::GameController* _controller = nullptr;
  int _maxEncyclopediaLevel = 1;
  int _currentEncyclopediaLevel = 1;
  animation::GenericToggler _labelsToggler;
  animation::CanvasRendererToggler _encyclopediaEntryToggler;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::UiRenderer* _previousLevelButtonImage = nullptr;
  engine::ui::UiRenderer* _nextLevelButtonImage = nullptr;
  engine::ui::UiRenderer* _restartLevelButtonImage = nullptr;
};

}  // namespace game::screens
