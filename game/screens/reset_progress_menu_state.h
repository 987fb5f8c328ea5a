// The reset-progress dialog of the options screen: a warning and a yes/no choice. Yes arms the reset,
// which the options screen carries out as it closes; no, the close button and the back key go back
// with nothing changed.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/screens/game_state.h"

namespace game::screens {

class ResetProgressMenuState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Text* resetProgressLabel = nullptr;
  engine::ui::Button* yesButton = nullptr;
  engine::ui::Button* noButton = nullptr;

  static constexpr const char* SCREEN_NAME = "resetProgress";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;
  std::vector<TextWidget> GetTextWidgets() const override;

  void OnYesButton() { Close(true); }
  void OnNoButton() { Close(false); }

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnBackButton() override { Close(false); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void Close(bool resetProgress);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::Text* _yesText = nullptr;
  engine::ui::Text* _noText = nullptr;
  engine::ui::UiRenderer* _yesFrame = nullptr;
  engine::ui::UiRenderer* _noFrame = nullptr;
};

}  // namespace game::screens
