// The hidden code entry, reached by tapping the version line of the options screen five times: an
// entry the player types a code into (the phone's own keyboard in the browser, the keyboard on a
// desktop), OK and cancel. A known code takes effect (see cheat_codes.h); any other just closes it.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_entry.h"
#include "game/screens/dialog_state.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

class CheatsMenuState : public DialogState {
 public:
  CheatsMenuState();

  // Authored (made by BuildPanel).
  // What the player typed.
  engine::ui::TextEntry* cheatText = nullptr;
  engine::ui::UiRenderer* cheatFrame = nullptr;
  engine::ui::Button* okButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  // The longest code the entry takes.
  static constexpr int MAX_CODE_LENGTH = 24;

  static constexpr const char* SCREEN_NAME = "cheats";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  std::vector<TextWidget> GetTextWidgets() const override;

  void OnOkButton();
  void OnCancelButton();

 protected:
  void BuildContent(engine::scene::Object& menu, flow::MainContent& main) override;
  void OnLeftAnswer() override { OnOkButton(); }
  void OnRightAnswer() override { OnCancelButton(); }
  void SetTexts(const texts::LanguageData& language) override;
  std::vector<engine::ui::UiRenderer*> GetTintedWidgets() const override;
  void OnPanelBuilt() override;
  void OnStateEntered() override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;

 private:
  // True when the dialog goes back to the options screen.
  bool ApplyCode(const std::string& typed);
  bool CanClose() const;

  // Lives as long as the screens: both belong to the main content.
  flow::GameController* _controller = nullptr;
  engine::ui::UiRenderer* _caret = nullptr;
  engine::ui::Button* _entryButton = nullptr;
  float _leavingAnimationSpeed = 1.0f;
};

}  // namespace game::screens
