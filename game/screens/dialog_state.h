// A small dialog over the options screen: a panel with content of its own above two answers side by
// side (the safe one on the right, where a thumb rests) and the close cross, which with the back key
// gives the right answer. It fades in and out with its hand-over and takes taps only while shown; all
// its words and frames take the mood's text colour, the cross its close colour. The reset-progress
// dialog and the code entry are built on it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/screens/game_state.h"

namespace game::texts {
struct LanguageData;
}

namespace game::screens {

class DialogState : public GameState {
 public:
  engine::ui::Button* closeButton = nullptr;

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) final;
  void LayOut(glm::vec2 canvasSize) override;

 protected:
  // What a dialog says about itself when it is built.
  struct Layout {
    std::string menuName;
    std::string leftAnswerName;
    std::string rightAnswerName;
    glm::vec2 answerSize{0.0f};
    float answerGap = 0.0f;
  };
  explicit DialogState(Layout layout) : _layout(std::move(layout)) {}

  // The dialog's own widgets, built into the panel before the answers.
  virtual void BuildContent(engine::scene::Object& menu, flow::MainContent& main) = 0;
  virtual void OnLeftAnswer() = 0;
  // Also the close cross and the back key.
  virtual void OnRightAnswer() = 0;
  // The texts for the current language, the answers' captions among them, set as the dialog opens.
  virtual void SetTexts(const texts::LanguageData& language) = 0;
  // Widgets of its own content that take the text colour.
  virtual std::vector<engine::ui::UiRenderer*> GetTintedWidgets() const = 0;
  // The whole panel is there, answers and cross included.
  virtual void OnPanelBuilt() {}

  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnBackButton() override { OnRightAnswer(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

  void PlayClick();

  engine::ui::Button* _leftAnswer = nullptr;
  engine::ui::Button* _rightAnswer = nullptr;
  engine::ui::Text* _leftAnswerText = nullptr;
  engine::ui::Text* _rightAnswerText = nullptr;

 private:
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  Layout _layout;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::UiRenderer* _leftAnswerFrame = nullptr;
  engine::ui::UiRenderer* _rightAnswerFrame = nullptr;
};

}  // namespace game::screens
