// Zimbor's commentary: hears every event the game reports, decides by the player's frequency option,
// the minimum interval between two bubbles and each event's rules whether a remark shows, and runs the
// speech bubble through showing, shown and hiding, placing it beside Zimbor on the side where it fits
// the screen and keeping it there as Zimbor rolls and the camera turns. Every remark it shows is kept
// in order, for the headless runs to print.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/common/level_params_services.h"
#include "game/texts/zimbor_text_bubble.h"
#include "game/texts/zimbor_text_categories.h"
#include "game/texts/zimbor_text_placement.h"

namespace engine::render {
class Camera;
}

namespace game::texts {

class ZimborTextController : public engine::scene::Behaviour, public common::ILevelTexts {
 public:
  // The scene's one controller, or nullptr.
  static ZimborTextController* instance(const engine::scene::Scene& scene);

  struct ShownRemark {
    ZimborTextEvent textEvent;
    std::string languageKey;  // "zimborTextCategories.move"
    std::string text;
  };

  // The remark's colour once fully shown.
  glm::vec4 textColor{1.0f};
  float textDuration = 2.0f;
  // The frequency of a run without a saved game (the tools' sessions).
  ZimborTextsOption optionWithoutSavedGame = ZimborTextsOption::Often;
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
  // Shows the remark at once unless a bubble is up: what a report that passes every rule does.
  void ShowText(ZimborTextEvent textEvent, std::string text);
  // The bubble the remarks show in and the camera that shows Zimbor; without them the commentary still
  // decides and records its remarks, as headless runs without screens do.
  void AttachBubble(const ZimborTextBubble& bubble, const engine::render::Camera* camera);
  // Hides the bubble (at the end of its show animation when it is still popping up).
  void ClearText() override;
  void SetUpdateTextPivot(bool updateTextPivot) override { _updateTextPivot = updateTextPivot; }
  // What a tap on the bubble does.
  void OnBubbleTapped() { ClearText(); }
  void BlockTexts();
  void UnblockTexts();
  void OnZimborPositionChanged(const glm::vec3& position);
  void OnCameraPositionChanged();
  // The bubble follows Zimbor and the camera, whoever moved them this frame.
  void LateUpdate() override;

  bool IsTextVisible() const { return _isTextVisible; }
  bool IsTextAnimating() const { return _isTextAnimating; }
  bool AreTextsBlocked() const { return _areTextsBlocked; }
  bool CanTextBeShown() const { return _canTextBeShown; }
  // The bubble's current scale: 0 hidden, 1 fully shown.
  float GetBubbleScale() const { return _bubbleScale; }
  const std::string& GetCurrentText() const { return _currentText; }
  TextPivot GetCurrentTextPivot() const { return _currentTextPivot; }
  const ZimborTextBubble& GetBubble() const { return _bubble; }
  // Every bubble shown since the controller was made, in order.
  const std::vector<ShownRemark>& GetShownRemarks() const { return _shownRemarks; }

 private:
  ZimborTextsOption GetOption() const;
  float GetMinimumInterval() const;
  void RestartMinimumInterval();
  void HideText();
  engine::time::Routine ShowAnimation();
  engine::time::Routine HideAnimation();
  void ApplyFrame(float scale, float progress);
  // Places the bubble beside that world point, choosing its side when the pivot is to be updated.
  void SetTextPosition(const glm::vec3& zimborPosition);
  bool HasZimbor() const;
  glm::vec3 GetZimborPosition() const;

  bool _isTextAnimating = false;
  bool _isTextVisible = false;
  bool _isClearTextPending = false;
  bool _canTextBeShown = true;
  bool _areTextsBlocked = false;
  float _bubbleScale = 0.0f;
  std::string _currentText;
  glm::vec3 _zimborPosition{0.0f};
  bool _hasZimborPosition = false;
  bool _updateTextPivot = true;
  TextPivot _currentTextPivot = TextPivot::None;
  ZimborTextBubble _bubble;
  glm::vec2 _bubbleSize{0.0f};
  const engine::render::Camera* _camera = nullptr;
  std::vector<ShownRemark> _shownRemarks;
};

}  // namespace game::texts
