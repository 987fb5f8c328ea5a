/*
 * Runs the story panel as a small state machine driven by Update. ShowStory splits the text into
 * the label slots and starts the panel's fade, the line routine and the dismiss timer, which then
 * run side by side. The end of a fade reaches OnTogglerFinished, which starts the grace period
 * after showing or lets Zimbor speak after hiding. Setup has to run before the first story, as
 * each story starts from the default speakers it records.
 */
#include "game/texts/story_text.h"

#include <algorithm>

#include "game/animation/ease.h"

namespace game::texts {

void StoryText::Setup() {
  for (StoryLabel& label : storyLabels) {
    label.defaultZimborType = label.dialogZimborType;
    int index = static_cast<int>(label.dialogZimborType);
    // The colour is set here because SetLabelSpeaker skips a label whose speaker does not change.
    // A speaker value outside the array leaves the authored colour.
    if (index >= 0 && index < static_cast<int>(dialogZimbors.size()))
      label.frameColor = dialogZimbors[index].color;
  }
}

void StoryText::ShowStory(int levelIndex, std::span<const DialogZimborType> dialogZimborsOverride) {
  if (blockZimborTexts) blockZimborTexts();
  // A request during a story or its fade-out is dropped, and its level is not remembered.
  if (IsVisible()) return;
  // After level 5 is dismissed, asking for 5 again stops here. Asking for 6 replaces the
  // remembered level, even if 6 has no story, so 5 can show again later.
  if (levelIndex == _storyLevelIndex && _storyHasBeenDismissed) return;
  const std::string* text = getStoryEntry ? getStoryEntry(levelIndex) : nullptr;
  if (!text || text->empty()) {
    _storyHasBeenDismissed = true;
  } else {
    _storyHasBeenDismissed = false;
    _panelShown = true;
    _panelWorking = true;
    _canBeClicked = false;
    SetupLines(*text, dialogZimborsOverride);
    _autoDismissLeft = storyAutoDismissDuration;
  }
  _storyLevelIndex = levelIndex;
}

// Does not mark the story as dismissed; the tap and the timer do that themselves, so a story
// hidden by a direct call can show again for the same level.
void StoryText::HideStory() {
  _linesRunning = false;
  _autoDismissLeft = -1.0f;
  if (_panelShown || _panelWorking) {
    _panelShown = false;
    // The fade starts from the current opacity: hidden at 0.4 with a duration of 0.3 s, the panel
    // is gone after 0.12 s. With nothing on screen no fade starts.
    _panelWorking = true;
  }
  _canBeClicked = false;
}

void StoryText::OnStoryButton() {
  if (!_canBeClicked) return;
  if (playClickSfx) playClickSfx();
  _storyHasBeenDismissed = true;
  HideStory();
}

void StoryText::SetLabelSpeaker(StoryLabel& label, DialogZimborType type) {
  if (label.dialogZimborType == type) return;
  int index = static_cast<int>(type);
  if (index >= 0 && index < static_cast<int>(dialogZimbors.size()))
    label.frameColor = dialogZimbors[index].color;
  label.dialogZimborType = type;
}

void StoryText::SetupLines(const std::string& text, std::span<const DialogZimborType> dialogZimborsOverride) {
  for (size_t i = 0; i < storyLabels.size(); ++i) {
    // Starting from the default keeps an override from lasting into the next story. None in the
    // override also means the default.
    DialogZimborType type = storyLabels[i].defaultZimborType;
    if (i < dialogZimborsOverride.size() && dialogZimborsOverride[i] != DialogZimborType::None) {
      type = dialogZimborsOverride[i];
    }
    SetLabelSpeaker(storyLabels[i], type);
  }
  // "\r\n" and "\n" both end a line; blank lines are dropped.
  _dialogLines.clear();
  size_t start = 0;
  // For "A\r\n\nB" the passes start at 0, 3 and 4 and give "A", an empty line that is dropped, and
  // "B"; start then becomes 6, past the size of 5, and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) _dialogLines.push_back(std::move(line));
    start = end + 1;
  }
  // A story longer than the panel shows what fits.
  if (_dialogLines.size() > storyLabels.size()) _dialogLines.resize(storyLabels.size());
  for (size_t i = 0; i < storyLabels.size(); ++i) {
    StoryLabel& label = storyLabels[i];
    label.shown = i < _dialogLines.size();
    label.text = label.shown ? _dialogLines[i] : std::string();
    label.alpha = i == 0 ? 1.0f : 0.0f;
  }
  // The lines were already cut to the number of labels, so a line here means that label 0 exists.
  if (!_dialogLines.empty()) _shownLines.push_back({storyLabels[0].dialogZimborType, _dialogLines[0]});
  _linesRunning = _dialogLines.size() > 1;
  _nextLine = 1;
  _lineDelayLeft = nextLineDelayDuration;
  _lineProgress = -1.0f;
}

void StoryText::Update(float unscaledDeltaTime, float scaledDeltaTime) {
  UpdatePanel(unscaledDeltaTime);
  UpdateLines(unscaledDeltaTime);
  // A negative duration leaves this timer off, and zero dismisses the story on the next Update.
  // The count begins in ShowStory, so it includes the fade-in.
  if (_autoDismissLeft >= 0.0f) {
    _autoDismissLeft -= scaledDeltaTime;
    if (_autoDismissLeft <= 0.0f) {
      _autoDismissLeft = -1.0f;
      _storyHasBeenDismissed = true;
      HideStory();
    }
  }
  if (_graceLeft >= 0.0f) {
    _graceLeft -= scaledDeltaTime;
    if (_graceLeft <= 0.0f) {
      _graceLeft = -1.0f;
      _canBeClicked = true;
    }
  }
}

void StoryText::UpdatePanel(float unscaledDeltaTime) {
  if (!_panelWorking) return;
  float duration = _panelShown ? storyLabelShowingDuration : storyLabelHidingDuration;
  float step = duration > 0.0f ? unscaledDeltaTime / duration : 1.0f;
  _panelAlpha = std::clamp(_panelAlpha + (_panelShown ? step : -step), 0.0f, 1.0f);
  // The exact comparison works because clamp returns the bound itself once the step passes it.
  if (_panelAlpha == (_panelShown ? 1.0f : 0.0f)) {
    _panelWorking = false;
    OnTogglerFinished(!_panelShown);
  }
}

void StoryText::UpdateLines(float unscaledDeltaTime) {
  if (!_linesRunning) return;
  // Negative progress means the routine is waiting. With the default durations the second line
  // starts to fade about 0.7 s after ShowStory and is full at about 1.0 s, and the third starts at
  // about 1.7 s.
  if (_lineProgress < 0.0f) {
    _lineDelayLeft -= unscaledDeltaTime;
    if (_lineDelayLeft > 0.0f) return;
    _lineProgress = 0.0f;
    _shownLines.push_back({storyLabels[_nextLine].dialogZimborType, _dialogLines[_nextLine]});
    return;
  }
  // With no duration the huge speed completes the fade on the next Update that passes time,
  // without dividing by zero.
  float speed = nextLineShowingDuration > 0.0f ? 1.0f / nextLineShowingDuration : 1e9f;
  _lineProgress += unscaledDeltaTime * speed;
  StoryLabel& label = storyLabels[_nextLine];
  if (_lineProgress >= 1.0f) {
    label.alpha = 1.0f;
    _lineProgress = -1.0f;
    _lineDelayLeft = nextLineDelayDuration;
    if (++_nextLine >= _dialogLines.size()) _linesRunning = false;
  } else {
    label.alpha = animation::Ease::InOutSine(_lineProgress);
  }
}

void StoryText::OnTogglerFinished(bool isHidden) {
  if (!isHidden) {
    _canBeClicked = false;
    _graceLeft = gracePeriodAfterShow;
  } else {
    _graceLeft = -1.0f;
    // Zimbor may speak only once the panel has faded out completely, and only if
    // SetUnblockZimborTexts allowed it.
    if (_unblockZimborTexts && unblockZimborTexts) unblockZimborTexts();
  }
}

}  // namespace game::texts
