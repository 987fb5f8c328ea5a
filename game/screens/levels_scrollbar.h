// The levels menu's strip of numbered level buttons: a scroll view that loops endlessly (after the last
// entry comes the first again) while only one button more than fits exists. As the strip scrolls,
// the button that leaves one end moves to the other and takes the next number, so 300 levels cost no
// more than 7. The buttons fade towards both edges; the current level is highlighted and centred with
// a short eased move the shorter way round; one extra entry after the last unlocked level may stand for
// the locked level. Five entries or fewer are shown centred and still.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "engine/ui/scroll_view.h"
#include "game/screens/levels_scrollbar_button.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

// Authored settings of the strip.
struct LevelsScrollbarData {
  int visibleItemsCount = 7;
  float itemWidth = 150.0f;
  float autoMoveDuration = 0.2f;
  // Seconds more per entry of distance, up to the longest move.
  float autoMoveDurationIncrease = 0.05f;
  float maxAutoMoveDuration = 0.5f;
};

class LevelsScrollbar : public engine::scene::Behaviour {
 public:
  static constexpr int INVALID_LEVEL_INDEX = -1;

  LevelsScrollbarData data;

  // On the strip's own object, beside its scroll view (whose content holds the buttons). The controller
  // (may be null) loads the level a button stands for.
  void Init(engine::ui::ScrollView& scrollView, flow::GameController* controller);

  // Rebuilt on each opening of the menu: `levelsCount` unlocked levels, of which the first
  // `hiddenLevelsCount` get no entry, and with `showNextLockedLevel` one more entry standing for level
  // `lockedLevelIndex`.
  void Setup(int levelsCount, int currentLevelIndex, int hiddenLevelsCount, bool showNextLockedLevel,
             int lockedLevelIndex);
  // A button was tapped (not while a level loads): that level, or the locked stand-in, is loaded.
  void OnLevelClicked(int levelIndex, bool isLocked);
  void OnButtonClicked(LevelsScrollbarButton& button);
  // Highlights a level and centres it, at once or with the eased move.
  void SetCurrentLevelIndex(int currentLevelIndex, bool instant);
  void ScrollToCurrentLevelIndex(bool instant);
  void ScrollToLockedLevel();
  bool IsShowingLockedLevel() const { return _isShowingLockedLevel; }
  int GetLockedLevelIndex() const { return _lockedLevelIndex; }
  // The locked entry has been unlocked: it shows as skipped from now on.
  void UnlockLevel();

  // After the scroll view's own frame: buttons moved round the ring, faded and highlighted.
  void LateUpdate() override;

  // For tests and tools.
  int GetLevelsCount() const { return _levelsCount; }
  int GetCurrentLevel() const { return _currentLevel; }
  bool HasSmallItemsCount() const { return _hasSmallItemsCount; }
  bool IsMoving() const { return _isMoving; }
  const std::vector<LevelsScrollbarButton*>& GetItems() const { return _items; }
  int GetCreatedButtonsCount() const { return _nextButtonIndex - 1; }
  float GetContentPosition() const;
  void SetContentPosition(float x);
  // The content position that centres level `levelIndex`.
  float GetContentPositionForCenteredLevelIndex(int levelIndex) const;

 private:
  void UpdateButtons();
  void ForcedUpdate();
  void PopulateItems();
  void MoveButtonsToPool(int count);
  LevelsScrollbarButton& GetButtonFromPool();
  void SetBehaviorBasedOnLevelsCount();
  bool TryMoveItemsToBack(float x);
  bool TryMoveItemsToFront(float x);
  void OptimizeContentPosition();
  float GetPositionForShortestDistance(float current, float desired) const;
  float GetContentWidth() const { return _itemWidth * static_cast<float>(_levelsCount); }
  float CalculateAutoMoveDurationForDistance(float distance) const;
  void UpdateVisibleItemsOpacity(float x);
  void UpdateButtonsColors();
  void UpdateButtonsImages();
  float CalculateVisibleItemOpacity(float x, float itemX) const;
  void SetItemLevelIndex(LevelsScrollbarButton& item, int entry);
  int GetNextItemIndex(int index) const;
  int GetPreviousItemIndex(int index) const;
  int GetNextLevelIndex(int entry) const;
  int GetPreviousLevelIndex(int entry) const;
  void SetScrollingEnabled(bool enabled);
  engine::time::Routine MoveToPosition(float desired);

  engine::ui::ScrollView* _scrollView = nullptr;
  flow::GameController* _controller = nullptr;
  float _itemWidth = 150.0f;
  float _viewWidth = 1050.0f;
  int _levelsCount = 0;
  int _hiddenLevelsCount = 0;
  bool _hasSmallItemsCount = false;
  int _currentLevel = 1;
  float _firstVisibleItemX = 0.0f;
  float _lastVisibleItemX = 0.0f;
  int _firstVisibleItemIndex = 0;
  int _lastVisibleItemIndex = 0;
  int _firstVisibleItemLevelIndex = 1;
  int _lastVisibleItemLevelIndex = 1;
  float _previousX = 0.0f;
  float _fadeInX = 150.0f;
  float _fadeOutX = 750.0f;
  // The buttons in the strip, in slot order, and those put aside for later.
  std::vector<LevelsScrollbarButton*> _items;
  std::vector<LevelsScrollbarButton*> _buttonsPool;
  int _nextButtonIndex = 1;
  bool _isShowingLockedLevel = false;
  int _lockedLevelIndex = INVALID_LEVEL_INDEX;
  bool _isMoving = false;
  engine::time::RoutineHandle _moveRoutine{};
};

}  // namespace game::screens
