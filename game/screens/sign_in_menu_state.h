// The sign-in dialog of the cloud saves, opened by the options screen's sign-in button: the player's
// WebDAV server address, user name and app password, typed into three entries (the phone's own keyboard
// in the browser), then "Sign in". The line under the entries says what is going on, and why a sign-in
// failed (a wrong password, a server out of reach), once per attempt; success closes back to the
// options, which then offer the achievements and the sign-out.
#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_entry.h"
#include "game/persistence/game_services_client.h"
#include "game/screens/dialog_state.h"
#include "game/screens/menu_widgets.h"

namespace game::screens {

class SignInMenuState : public DialogState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::TextEntry* serverText = nullptr;
  engine::ui::TextEntry* userText = nullptr;
  engine::ui::TextEntry* passwordText = nullptr;
  engine::ui::Text* titleLabel = nullptr;
  engine::ui::Text* serverLabel = nullptr;
  engine::ui::Text* userLabel = nullptr;
  engine::ui::Text* passwordLabel = nullptr;
  // What is going on, or why the sign-in failed.
  engine::ui::Text* statusLabel = nullptr;
  engine::ui::Button* okButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  // Code points each entry takes: a long server address, and a generated app password.
  static constexpr int MAX_ADDRESS_LENGTH = 256;
  static constexpr int MAX_NAME_LENGTH = 128;

  static constexpr const char* SCREEN_NAME = "signIn";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  SignInMenuState();
  void LayOut(glm::vec2 canvasSize) override;
  std::vector<TextWidget> GetTextWidgets() const override;

  void OnOkButton();
  void OnCancelButton();

  // Whether an attempt started here is still waiting for its answer.
  bool IsWaitingForSignIn() const { return _isWaiting; }

 protected:
  void BuildContent(engine::scene::Object& menu, flow::MainContent& main) override;
  void OnPanelBuilt() override;
  void OnLeftAnswer() override { OnOkButton(); }
  void OnRightAnswer() override { OnCancelButton(); }
  void SetTexts(const texts::LanguageData& language) override;
  std::vector<engine::ui::UiRenderer*> GetTintedWidgets() const override;

  void OnStateEntered() override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeft() override;
  void OnUpdateState() override;

 private:
  struct Field {
    engine::scene::Object* labelRow = nullptr;
    engine::ui::Text* label = nullptr;
    TextEntryField widgets;
  };
  Field AddField(engine::scene::Object& menu, const char* name, engine::input::TextInputKind kind,
                 int maxLength);
  void Focus(Field& field);
  void BlurAll();
  void ShowStatus(const std::string& text);
  // The language's text for the line under the entries ("" for none).
  const std::string& ProblemText(persistence::SignInProblem problem) const;
  void OnSignInFinished();

  std::array<Field, 3> _fields;
  engine::scene::Object* _titleRow = nullptr;
  engine::scene::Object* _statusRow = nullptr;
  bool _isWaiting = false;
};

}  // namespace game::screens
