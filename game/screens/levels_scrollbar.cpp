/*
 * Keeps an endless strip of numbered levels going with a few buttons: one that leaves an edge is
 * moved to the other side and given the next number in the loop. Init ties it to its scroll view
 * and controller, and Setup must follow before it shows anything. An entry counts from 1 among the
 * levels on the strip, while a level index also counts the hidden ones before it. A button is seen
 * at the scroll position plus its own x, and both may shift together unseen. Scrolling, by finger
 * or by MoveToPosition, goes through UpdateButtons, which wraps, fades and recolours; too few
 * entries for a loop stand still in the centre.
 */
#include "game/screens/levels_scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/animation/ease.h"
#include "game/flow/game_controller.h"
#include "game/persistence/saved_game.h"
#include "game/presentation/audio_controller.h"

namespace game::screens {

namespace {

// Keeps a fade within 0 and 1 for buttons that stand beyond the strip's edges.
float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// The remainder with the sign of the divisor: every position has its place in one turn of the loop.
float FloorModulo(float value, float divisor) {
  // Rounding down makes negative positions come out positive: -200 in a loop of 1300 gives 1100,
  // where fmod would give -200.
  return value - std::floor(value / divisor) * divisor;
}

}  // namespace

void LevelsScrollbar::Init(engine::ui::ScrollView& scrollView, flow::GameController* controller) {
  _scrollView = &scrollView;
  _controller = controller;
  // The loop has no ends: the buttons go round instead.
  scrollView.movementType = engine::ui::ScrollView::MovementType::Unrestricted;
  scrollView.horizontal = true;
  scrollView.vertical = false;
}

// Zero without a scroll view, so the rest of the strip can work out positions without checking for
// one.
float LevelsScrollbar::GetContentPosition() const {
  return _scrollView ? _scrollView->GetScroll().x : 0.0f;
}

void LevelsScrollbar::SetContentPosition(float x) {
  if (_scrollView) _scrollView->SetScroll({x, 0.0f});
}

void LevelsScrollbar::SetScrollingEnabled(bool enabled) {
  if (!_scrollView) return;
  // Stopped before it is disabled, so that no leftover glide carries on when scrolling is enabled
  // again.
  if (!enabled) _scrollView->StopMovement();
  _scrollView->SetEnabled(enabled);
}

// Starts the strip afresh and may be called again at each opening of the menu. A move still
// running is stopped first, since it would go on scrolling towards a place worked out for the old
// entries.
void LevelsScrollbar::Setup(int levelsCount, int currentLevelIndex, int hiddenLevelsCount,
                            bool showNextLockedLevel, int lockedLevelIndex) {
  if (_moveRoutine.IsSet()) StopRoutine(_moveRoutine);
  _moveRoutine = {};
  _isMoving = false;
  _isShowingLockedLevel = showNextLockedLevel;
  _lockedLevelIndex = showNextLockedLevel ? lockedLevelIndex : INVALID_LEVEL_INDEX;
  _hiddenLevelsCount = hiddenLevelsCount;
  _itemWidth = data.itemWidth;
  _viewWidth = data.itemWidth * static_cast<float>(data.visibleItemsCount);
  // The locked level adds one entry: 12 unlocked, 2 hidden and a locked one make 11.
  _levelsCount = std::max(0, (showNextLockedLevel ? 1 : 0) + levelsCount - hiddenLevelsCount);
  // The outermost place on each side is where entries fade, so they are left out. With 7 visible
  // places, up to 5 entries stand still and 6 or more make a loop.
  _hasSmallItemsCount = data.visibleItemsCount - 2 >= _levelsCount;
  // PopulateItems lays the buttons out from x 0, so the scroll must be at zero when it sets the
  // first and last positions.
  SetContentPosition(0.0f);
  _previousX = 0.0f;
  PopulateItems();
  SetBehaviorBasedOnLevelsCount();
  SetCurrentLevelIndex(currentLevelIndex, true);
  _fadeInX = data.itemWidth;
  _fadeOutX = _viewWidth - 2.0f * data.itemWidth;
  // Needed although a looping strip has just scrolled, because that ran before the fade limits
  // above were set. For a small strip it is the first time the opacity is worked out.
  UpdateVisibleItemsOpacity(GetContentPosition());
  UpdateButtonsColors();
}

void LevelsScrollbar::PopulateItems() {
  // A loop takes one button more than fits, to cover the gap while two are partly out of view.
  // With 7 places and 6 entries the 8 buttons read 1 to 6, then 1 and 2.
  const int count = _levelsCount == 0 ? 0 : (_hasSmallItemsCount ? _levelsCount : data.visibleItemsCount + 1);
  if (static_cast<int>(_items.size()) > count) MoveButtonsToPool(static_cast<int>(_items.size()) - count);
  for (int slot = 0; slot < count; ++slot) {
    if (slot >= static_cast<int>(_items.size())) _items.push_back(&GetButtonFromPool());
    LevelsScrollbarButton& item = *_items[static_cast<std::size_t>(slot)];
    item.SetX(static_cast<float>(slot) * _itemWidth);
    SetItemLevelIndex(item, slot % std::max(_levelsCount, 1) + 1);
  }
  // First and last describe the ends of the row of buttons. They must move together with the
  // buttons' x, or wrapping would pick the wrong one; a small strip never wraps and does not use
  // them.
  _firstVisibleItemX = 0.0f;
  _firstVisibleItemIndex = 0;
  _lastVisibleItemX = _viewWidth;
  _lastVisibleItemIndex = data.visibleItemsCount;
  _firstVisibleItemLevelIndex = 1;
  _lastVisibleItemLevelIndex = _items.empty() ? 1 : _items.back()->GetLevelIndex() - _hiddenLevelsCount;
}

// Taken from the front, which is harmless because PopulateItems then gives every remaining button
// a new place and number. Pooled buttons are only made inactive, for GetButtonFromPool to wake
// again.
void LevelsScrollbar::MoveButtonsToPool(int count) {
  for (int i = 0; i < count && !_items.empty(); ++i) {
    LevelsScrollbarButton* item = _items.front();
    _items.erase(_items.begin());
    item->GetObject().SetActive(false);
    _buttonsPool.push_back(item);
  }
}

LevelsScrollbarButton& LevelsScrollbar::GetButtonFromPool() {
  if (!_buttonsPool.empty()) {
    LevelsScrollbarButton* item = _buttonsPool.back();
    _buttonsPool.pop_back();
    item->GetObject().SetActive(true);
    return *item;
  }
  engine::ui::RectTransform* content = _scrollView ? _scrollView->content.Get() : nullptr;
  // Buttons belong under the scroll view's content so that they move with it; without a content
  // they go under the strip itself.
  engine::scene::Object& parent = content ? content->GetObject() : GetObject();
  LevelsScrollbarButton& item =
      LevelsScrollbarButton::Create(parent, "Button " + std::to_string(_nextButtonIndex), _itemWidth);
  ++_nextButtonIndex;
  item.SetLevelsScrollbar(this);
  return item;
}

void LevelsScrollbar::SetBehaviorBasedOnLevelsCount() {
  if (_hasSmallItemsCount) {
    // Centres the few entries: with 7 places 100 wide, 3 entries start at 200 and leave 200 free
    // on either side.
    SetContentPosition((_itemWidth * data.visibleItemsCount - _itemWidth * _levelsCount) * 0.5f);
    SetScrollingEnabled(false);
  } else {
    SetScrollingEnabled(true);
  }
}

// Turns an entry into its level: entry 7 with 3 hidden is level 10, labelled 7. Being locked is
// tested before being skipped, so the locked look wins.
void LevelsScrollbar::SetItemLevelIndex(LevelsScrollbarButton& item, int entry) {
  item.SetLevelsScrollbar(this);
  const int levelIndex = entry + _hiddenLevelsCount;
  LevelsScrollbarButton::Type type = LevelsScrollbarButton::Type::Regular;
  if (levelIndex == _lockedLevelIndex) {
    type = LevelsScrollbarButton::Type::Locked;
  } else if (_controller && _controller->WasLevelSkipped(levelIndex)) {
    type = LevelsScrollbarButton::Type::Skipped;
  }
  item.SetLevelIndex(levelIndex, std::to_string(entry), type);
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  item.SetSolvedWithoutHints(saved && _controller &&
                             saved->WasSolvedWithoutHints(_controller->GetLevelsType(), levelIndex));
}

// Steps round the ring of buttons, which holds one more than the visible places: with 7 visible, 0
// follows 7. Valid only for a looping strip, where that many buttons exist.
int LevelsScrollbar::GetNextItemIndex(int index) const {
  return (index + 1) % (data.visibleItemsCount + 1);
}

int LevelsScrollbar::GetPreviousItemIndex(int index) const {
  return (index + data.visibleItemsCount) % (data.visibleItemsCount + 1);
}

// Steps round the entries, which start at 1: with 13 of them, 13 % 13 + 1 brings back 1.
int LevelsScrollbar::GetNextLevelIndex(int entry) const {
  return _levelsCount > 0 ? entry % _levelsCount + 1 : 1;
}

int LevelsScrollbar::GetPreviousLevelIndex(int entry) const {
  // Adding the count before taking 2 off keeps the remainder from going negative: from entry 1 of
  // 13, 12 % 13 + 1 gives 13.
  return _levelsCount > 0 ? (entry + _levelsCount - 2) % _levelsCount + 1 : 1;
}

void LevelsScrollbar::LateUpdate() {
  UpdateButtons();
}

// Does nothing while the strip stands still. Colours are redone only when a button has been given
// another level, the opacity on each change of position.
void LevelsScrollbar::UpdateButtons() {
  const float x = GetContentPosition();
  if (x == _previousX) return;
  _previousX = x;
  // A small strip stands still with every entry in place: there is nothing to move round.
  if (!_hasSmallItemsCount && !_items.empty()) {
    if (TryMoveItemsToBack(x) || TryMoveItemsToFront(x)) UpdateButtonsColors();
  }
  UpdateVisibleItemsOpacity(x);
}

void LevelsScrollbar::ForcedUpdate() {
  // Any value other than the current position will do; it gets UpdateButtons past its check for
  // movement.
  _previousX = GetContentPosition() - 1.0f;
  UpdateButtons();
}

// For a scroll to the left. The loop repeats, because one fast frame can push several buttons off
// the left edge, and each goes one width past the last.
bool LevelsScrollbar::TryMoveItemsToBack(float x) {
  bool moved = false;
  while (x + _firstVisibleItemX + _itemWidth < 0.0f) {
    _firstVisibleItemX += _itemWidth;
    _lastVisibleItemX += _itemWidth;
    LevelsScrollbarButton& item = *_items[static_cast<std::size_t>(_firstVisibleItemIndex)];
    item.SetX(_lastVisibleItemX);
    // The moved button becomes the last one before the first index steps on; the other way round
    // the link to it would be lost.
    _lastVisibleItemIndex = _firstVisibleItemIndex;
    _firstVisibleItemLevelIndex = GetNextLevelIndex(_firstVisibleItemLevelIndex);
    _lastVisibleItemLevelIndex = GetNextLevelIndex(_lastVisibleItemLevelIndex);
    _firstVisibleItemIndex = GetNextItemIndex(_firstVisibleItemIndex);
    SetItemLevelIndex(item, _lastVisibleItemLevelIndex);
    moved = true;
  }
  return moved;
}

// The reverse, for a scroll to the right: a last button whose left edge reaches the view's right
// edge comes round to the front.
bool LevelsScrollbar::TryMoveItemsToFront(float x) {
  bool moved = false;
  while (x + _lastVisibleItemX >= _viewWidth) {
    _firstVisibleItemX -= _itemWidth;
    _lastVisibleItemX -= _itemWidth;
    LevelsScrollbarButton& item = *_items[static_cast<std::size_t>(_lastVisibleItemIndex)];
    item.SetX(_firstVisibleItemX);
    _firstVisibleItemIndex = _lastVisibleItemIndex;
    _lastVisibleItemIndex = GetPreviousItemIndex(_lastVisibleItemIndex);
    _firstVisibleItemLevelIndex = GetPreviousLevelIndex(_firstVisibleItemLevelIndex);
    _lastVisibleItemLevelIndex = GetPreviousLevelIndex(_lastVisibleItemLevelIndex);
    SetItemLevelIndex(item, _firstVisibleItemLevelIndex);
    moved = true;
  }
  return moved;
}

// With entries 100 wide and 7 places, opacity rises from 0 at 0 to 1 at 100, stays full up to 500
// and is gone at 600; at 550 it is 0.5.
float LevelsScrollbar::CalculateVisibleItemOpacity(float x, float itemX) const {
  const float s = x + itemX;
  if (s < _fadeInX) return Clamp01(s / _itemWidth);
  if (s > _fadeOutX) return Clamp01(1.0f - (s - _fadeOutX) / _itemWidth);
  return 1.0f;
}

void LevelsScrollbar::UpdateVisibleItemsOpacity(float x) {
  for (LevelsScrollbarButton* item : _items)
    item->SetOpacity(animation::Ease::InOutSine(CalculateVisibleItemOpacity(x, item->GetX())));
}

void LevelsScrollbar::UpdateButtonsColors() {
  for (LevelsScrollbarButton* item : _items) {
    if (item->GetLevelIndex() == _currentLevel) {
      item->SetActiveLevelColors();
    } else {
      item->SetRegularColors();
    }
  }
}

// Gives each button its own level again, which reads its type and solved mark anew without moving
// it.
void LevelsScrollbar::UpdateButtonsImages() {
  for (LevelsScrollbarButton* item : _items)
    SetItemLevelIndex(*item, item->GetLevelIndex() - _hiddenLevelsCount);
}

// The scroll that puts the level's button in the middle. With 7 places 100 wide and none hidden,
// entry 1 needs 300, so it covers 300 to 400 around the centre at 350. Later entries give smaller
// and then negative values.
float LevelsScrollbar::GetContentPositionForCenteredLevelIndex(int levelIndex) const {
  return _itemWidth * data.visibleItemsCount * 0.5f - _itemWidth * (levelIndex - _hiddenLevelsCount - 1) -
         _itemWidth * 0.5f;
}

void LevelsScrollbar::SetCurrentLevelIndex(int currentLevelIndex, bool instant) {
  _currentLevel = currentLevelIndex;
  // All entries of a small strip are already in view, so only the colours change.
  if (_hasSmallItemsCount) {
    UpdateButtonsColors();
    return;
  }
  ScrollToCurrentLevelIndex(instant);
}

void LevelsScrollbar::ScrollToCurrentLevelIndex(bool instant) {
  if (_items.empty()) return;
  const float desired = GetContentPositionForCenteredLevelIndex(_currentLevel);
  if (!instant) {
    if (_moveRoutine.IsSet()) StopRoutine(_moveRoutine);
    _moveRoutine = StartRoutine(MoveToPosition(desired));
    return;
  }
  if (_moveRoutine.IsSet()) StopRoutine(_moveRoutine);
  _moveRoutine = {};
  _isMoving = false;
  // A stopped move never reaches its own last lines, so scrolling has to be enabled again here.
  SetScrollingEnabled(true);
  OptimizeContentPosition();
  // The shortest way to the desired place is where the loop already stands.
  SetContentPosition(GetPositionForShortestDistance(GetContentPosition(), desired));
  ForcedUpdate();
  UpdateButtonsColors();
}

void LevelsScrollbar::ScrollToLockedLevel() {
  if (_isShowingLockedLevel) SetCurrentLevelIndex(_lockedLevelIndex, false);
}

// Brings the scroll into one turn of the loop, from 0 up to its width, so it does not grow without
// end. In a loop of 1300, a scroll of -200 becomes 1100 and a button at 300 goes to -1000: both
// before and after it is seen at 100.
void LevelsScrollbar::OptimizeContentPosition() {
  const float width = GetContentWidth();
  if (width <= 0.0f) return;
  const float position = GetContentPosition();
  const float wrapped = FloorModulo(position, width);
  const float shift = position - wrapped;
  if (shift == 0.0f) return;
  SetContentPosition(wrapped);
  // Everything moves by the same amount the other way, so nothing moves on screen.
  for (LevelsScrollbarButton* item : _items) item->SetX(item->GetX() + shift);
  _firstVisibleItemX += shift;
  _lastVisibleItemX += shift;
  // Recorded as already handled, since nothing has moved on screen and no button needs to wrap.
  _previousX = wrapped;
}

// The same level stands one loop width to either side as well, and the nearest of the three places
// is chosen. With a width of 1300, a scroll of 1000 and -200 wanted, it returns 1100, only 100
// away. Callers run OptimizeContentPosition first to bring the current position within one turn.
float LevelsScrollbar::GetPositionForShortestDistance(float current, float desired) const {
  const float width = GetContentWidth();
  const float b = std::abs(desired - current);
  const float c = std::abs(desired - width - current);
  const float d = std::abs(desired + width - current);
  if (b < c && b < d) return desired;
  if (c < b && c < d) return desired - width;
  return desired + width;
}

// The time grows with the number of entries passed, up to a limit, so a long way round does not
// keep the player waiting.
float LevelsScrollbar::CalculateAutoMoveDurationForDistance(float distance) const {
  return std::min(data.autoMoveDuration + std::abs(distance) / _itemWidth * data.autoMoveDurationIncrease,
                  data.maxAutoMoveDuration);
}

// Scrolling by finger is off while it runs, so that the two do not pull against each other.
engine::time::Routine LevelsScrollbar::MoveToPosition(float desired) {
  _isMoving = true;
  SetScrollingEnabled(false);
  OptimizeContentPosition();
  const float source = GetContentPosition();
  const float destination = GetPositionForShortestDistance(source, desired);
  if (destination != source) {
    const float duration = CalculateAutoMoveDurationForDistance(source - destination);
    float progress = 0.0f;
    while (true) {
      // Unscaled time, so the strip keeps its pace when the game's time is slowed or stopped.
      progress += GetScene().GetClock().UnscaledDeltaTime() / duration;
      if (progress >= 1.0f) break;
      SetContentPosition(source + (destination - source) * animation::Ease::InOutSine(progress));
      ForcedUpdate();
      UpdateButtonsColors();
      co_await engine::time::NextFrame{};
    }
    // The loop ends before it draws the last step, so the exact destination is set here.
    SetContentPosition(destination);
    ForcedUpdate();
  }
  UpdateButtonsColors();
  SetScrollingEnabled(true);
  _isMoving = false;
  // Clears its own handle, so that a later call does not try to stop a finished move.
  _moveRoutine = {};
}

void LevelsScrollbar::OnButtonClicked(LevelsScrollbarButton& button) {
  // The strip waits for the level it asked for before it takes another.
  if (_controller && _controller->IsLevelLoadingInProgress()) return;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  OnLevelClicked(button.GetLevelIndex(), button.IsLocked());
}

void LevelsScrollbar::OnLevelClicked(int levelIndex, bool isLocked) {
  if (_controller) {
    if (isLocked) {
      if (!_controller->IsLockedLevelLoaded()) _controller->LoadLockedLevel();
    } else if (_controller->IsLockedLevelLoaded()) {
      _controller->CloseLockedLevel(levelIndex);
    } else if (levelIndex != _controller->GetCurrentLevelIndex()) {
      _controller->SetLevelIndex(levelIndex);
    }
  }
  SetCurrentLevelIndex(levelIndex, false);
}

// The entry count stays the same, because the locked entry turns into an ordinary one: 12 open and
// 1 locked become 13 open. No new locked entry is offered until the next Setup.
void LevelsScrollbar::UnlockLevel() {
  if (!_isShowingLockedLevel) return;
  _isShowingLockedLevel = false;
  // Cleared before the redraw, which compares each level with this index to choose the locked
  // look.
  _lockedLevelIndex = INVALID_LEVEL_INDEX;
  UpdateButtonsImages();
}

}  // namespace game::screens
