// The reset-progress dialog of the options screen: a warning and a yes/no choice. Yes arms the reset,
// which the options screen carries out as it closes; no, the close button and the back key go back
// with nothing changed.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/screens/dialog_state.h"

namespace game::screens {

class ResetProgressMenuState : public DialogState {
 public:
  ResetProgressMenuState();

  // Authored (made by BuildPanel).
  engine::ui::Text* resetProgressLabel = nullptr;
  engine::ui::Button* yesButton = nullptr;
  engine::ui::Button* noButton = nullptr;

  static constexpr const char* SCREEN_NAME = "resetProgress";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  std::vector<TextWidget> GetTextWidgets() const override;

  void OnYesButton() { Close(true); }
  void OnNoButton() { Close(false); }

 protected:
  void BuildContent(engine::scene::Object& menu, flow::MainContent& main) override;
  void OnLeftAnswer() override { OnYesButton(); }
  void OnRightAnswer() override { OnNoButton(); }
  void SetTexts(const texts::LanguageData& language) override;
  std::vector<engine::ui::UiRenderer*> GetTintedWidgets() const override { return {resetProgressLabel}; }
  void OnPanelBuilt() override;

 private:
  void Close(bool resetProgress);
};

}  // namespace game::screens
