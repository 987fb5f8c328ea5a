// The story dialog that opens a story level: a panel of a few lines, each spoken by one of three
// speakers (a frame colour and an icon each). The first line shows with the panel, each further line
// fades in after a pause; a tap after a short grace period or a fixed time hides it. A dismissed story
// stays away for the same level until another level's story has been asked for, and Zimbor keeps quiet
// while a story shows. Time comes in through Update: the fades run on real time, the timers on game time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/texts/dialog_zimbor_type.h"

namespace game::texts {

class StoryText {
 public:
  struct DialogZimbor {
    glm::vec4 color{1.0f};
  };
  // One line slot of the panel.
  struct StoryLabel {
    DialogZimborType defaultZimborType = DialogZimborType::DialogZimbor1;
    DialogZimborType dialogZimborType = DialogZimborType::DialogZimbor1;
    bool shown = false;
    std::string text;
    float alpha = 0.0f;
    glm::vec4 frameColor{1.0f};
  };

  // Authored.
  std::vector<StoryLabel> storyLabels;
  float storyLabelShowingDuration = 0.3f;
  float storyLabelHidingDuration = 0.3f;
  float storyAutoDismissDuration = 10.0f;
  float gracePeriodAfterShow = 0.5f;
  float nextLineDelayDuration = 0.7f;
  float nextLineShowingDuration = 0.3f;
  std::array<DialogZimbor, 3> dialogZimbors{};

  // Where the story of a level is read (null or empty: none), how Zimbor is kept quiet and let speak
  // again, and the click sound.
  std::function<const std::string*(int levelIndex)> getStoryEntry;
  std::function<void()> blockZimborTexts;
  std::function<void()> unblockZimborTexts;
  std::function<void()> playClickSfx;

  static constexpr std::array<const char*, 2> SEPARATORS{"\r\n", "\n"};

  // Once: every label's current speaker becomes its default.
  void Setup();
  void ShowStory(int levelIndex, std::span<const DialogZimborType> dialogZimborsOverride = {});
  void HideStory();
  // The panel is fading or shown.
  bool IsVisible() const { return _panelWorking || _panelShown; }
  void SetUnblockZimborTexts(bool unblockZimborTexts) { _unblockZimborTexts = unblockZimborTexts; }
  // A tap on the panel.
  void OnStoryButton();
  // Real frame time for the fades and the lines, game time (zero while paused) for the timers.
  void Update(float unscaledDeltaTime, float scaledDeltaTime);

  // The panel's opacity, 0 hidden to 1 shown.
  float GetPanelAlpha() const { return _panelAlpha; }
  const std::vector<std::string>& GetDialogLines() const { return _dialogLines; }
  bool CanBeClicked() const { return _canBeClicked; }
  // Every line that has appeared so far, in order, with its speaker.
  struct ShownLine {
    DialogZimborType speaker = DialogZimborType::None;
    std::string text;
  };
  const std::vector<ShownLine>& GetShownLines() const { return _shownLines; }

 private:
  void SetLabelSpeaker(StoryLabel& label, DialogZimborType type);
  void SetupLines(const std::string& text, std::span<const DialogZimborType> dialogZimborsOverride);
  void UpdatePanel(float unscaledDeltaTime);
  void UpdateLines(float unscaledDeltaTime);
  void OnTogglerFinished(bool isHidden);

  bool _panelShown = false;    // target: shown
  bool _panelWorking = false;  // fading towards the target
  float _panelAlpha = 0.0f;
  bool _storyHasBeenDismissed = false;
  int32_t _storyLevelIndex = -1;
  std::vector<std::string> _dialogLines;
  std::vector<ShownLine> _shownLines;
  bool _unblockZimborTexts = false;
  bool _canBeClicked = false;
  // The line routine: the next line to show, the wait before it and its fade progress.
  bool _linesRunning = false;
  size_t _nextLine = 0;
  float _lineDelayLeft = 0.0f;
  float _lineProgress = -1.0f;
  // Game-time timers; negative when none is pending.
  float _autoDismissLeft = -1.0f;
  float _graceLeft = -1.0f;
};

}  // namespace game::texts
