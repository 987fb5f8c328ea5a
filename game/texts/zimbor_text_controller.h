// Zimbor's commentary: hears every event the game reports, decides by the player's frequency option,
// the minimum interval between two bubbles and each event's rules whether a remark shows, and runs the
// speech bubble through showing, shown and hiding. Every remark it shows is kept in order, for the
// headless runs to print.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/texts/zimbor_text_categories.h"

namespace game::texts {

class ZimborTextController : public engine::scene::Behaviour {
 public:
  // The scene's one controller, or nullptr.
  static ZimborTextController* instance(const engine::scene::Scene& scene);

  struct ShownRemark {
    ZimborTextEvent textEvent;
    std::string languageKey;  // "zimborTextCategories.move"
    std::string text;
  };

  float textDuration = 2.0f;
  float textShowDuration = 0.3f;
  float textHideDuration = 0.3f;
  float oftenMinimumInterval = 10.0f;
  float rarelyMinimumInterval = 30.0f;
  ZimborTextCategories categories;

  // Becomes the instance; a later copy destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // Once at start-up, when the texts are there.
  void Setup();
  void OnLanguageChanged();
  // After the options screen stored a new frequency.
  void OnZimborTextsOptionChanged();
  void ReportTextEvent(ZimborTextEvent textEvent);
  // Hides the bubble (at the end of its show animation when it is still popping up).
  void ClearText();
  // What a tap on the bubble does.
  void OnBubbleTapped() { ClearText(); }
  void BlockTexts();
  void UnblockTexts();
  void OnZimborPositionChanged(const glm::vec3& position) { _zimborPosition = position; }

  bool IsTextVisible() const { return _isTextVisible; }
  bool IsTextAnimating() const { return _isTextAnimating; }
  bool AreTextsBlocked() const { return _areTextsBlocked; }
  bool CanTextBeShown() const { return _canTextBeShown; }
  // The bubble's current scale: 0 hidden, 1 fully shown.
  float GetBubbleScale() const { return _bubbleScale; }
  const std::string& GetCurrentText() const { return _currentText; }
  // Every bubble shown since the controller was made, in order.
  const std::vector<ShownRemark>& GetShownRemarks() const { return _shownRemarks; }

 private:
  ZimborTextsOption GetOption() const;
  float GetMinimumInterval() const;
  void RestartMinimumInterval();
  void ShowText(ZimborTextEvent textEvent, std::string text);
  void HideText();
  engine::time::Routine ShowAnimation();
  engine::time::Routine HideAnimation();

  bool _isTextAnimating = false;
  bool _isTextVisible = false;
  bool _isClearTextPending = false;
  bool _canTextBeShown = true;
  bool _areTextsBlocked = false;
  float _bubbleScale = 0.0f;
  std::string _currentText;
  glm::vec3 _zimborPosition{0.0f};
  std::vector<ShownRemark> _shownRemarks;
};

}  // namespace game::texts
