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
#include "game/screens/game_state.h"

namespace game::screens {

class SignInMenuState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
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

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;
  std::vector<TextWidget> GetTextWidgets() const override;

  void OnOkButton();
  void OnCancelButton();

  // Whether an attempt started here is still waiting for its answer.
  bool IsWaitingForSignIn() const { return _isWaiting; }

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnUpdateState() override;
  void OnBackButton() override { OnCancelButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  struct Field {
    engine::scene::Object* labelRow = nullptr;
    engine::ui::TextEntry* entry = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::UiRenderer* frame = nullptr;
    engine::ui::UiRenderer* caret = nullptr;
  };
  Field AddField(engine::scene::Object& menu, const char* name, engine::input::TextInputKind kind,
                 int maxLength);
  void Focus(Field& field);
  void BlurAll();
  // The language's text for the line under the entries ("" for none).
  void ShowStatus(const std::string& text);
  const std::string& ProblemText(persistence::SignInProblem problem) const;
  void OnSignInFinished();
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  std::array<Field, 3> _fields;
  engine::scene::Object* _titleRow = nullptr;
  engine::scene::Object* _statusRow = nullptr;
  engine::ui::Text* _okText = nullptr;
  engine::ui::Text* _cancelText = nullptr;
  engine::ui::UiRenderer* _okFrame = nullptr;
  engine::ui::UiRenderer* _cancelFrame = nullptr;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  bool _isWaiting = false;
};

}  // namespace game::screens
