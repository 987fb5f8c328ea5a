#include "game/screens/sign_in_menu_state.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "game/persistence/game_services_account.h"
#include "game/persistence/social_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/option_icons.h"
#include "game/screens/screen_widgets.h"
#include "game/texts/language_data.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

constexpr float TITLE_FONT_SIZE = 64.0f;
constexpr float LABEL_FONT_SIZE = 44.0f;
constexpr float ENTRY_FONT_SIZE = 50.0f;
constexpr float STATUS_FONT_SIZE = 42.0f;
constexpr float TITLE_HEIGHT = 90.0f;
constexpr float LABEL_HEIGHT = 58.0f;
constexpr float ENTRY_HEIGHT = 120.0f;
constexpr float ENTRY_INSET = 30.0f;
constexpr float FIELD_GAP = 22.0f;
// Two lines of the longest message.
constexpr float STATUS_HEIGHT = 112.0f;
constexpr glm::vec2 ANSWER_SIZE{340.0f, BUTTON_SIZE};
constexpr float ANSWER_GAP = 80.0f;
constexpr float MAX_COLUMN_WIDTH = 1300.0f;
constexpr float SIDE_MARGIN = 90.0f;
// Held upright, the dialog stands near the top, clear of the close button above and of the phone's
// keyboard below.
constexpr float UPRIGHT_TOP = 200.0f;

std::string Trimmed(const std::string& text) {
  const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t'; };
  auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
  return std::string(begin, end);
}

void PlaceTop(engine::scene::Object& object, float y, glm::vec2 size, float x = 0.0f) {
  auto* rect = object.GetBehaviour<engine::ui::RectTransform>();
  rect->pivot = {0.5f, 1.0f};
  rect->SetAnchoredRect({0.5f, 1.0f}, {x, -y}, size);
}

}  // namespace

SignInMenuState::SignInMenuState()
    : DialogState({"signInMenu", "okButton", "cancelButton", ANSWER_SIZE, ANSWER_GAP}) {}

SignInMenuState::Field SignInMenuState::AddField(engine::scene::Object& menu, const char* name,
                                                 engine::input::TextInputKind kind, int maxLength) {
  Field field;
  field.labelRow = &AddRect(menu, std::string(name) + "Label", {0.5f, 1.0f}, {0.5f, 1.0f});
  field.label = &AddLabel(*field.labelRow, std::string(name) + "LabelText", LABEL_FONT_SIZE);
  field.label->horizontalAlignment = engine::ui::HorizontalAlignment::Left;
  field.label->wordWrap = false;
  engine::scene::Object& entry = AddRect(menu, name, {0.5f, 1.0f}, {0.5f, 1.0f});
  field.widgets = AddTextEntryField(entry, name, ENTRY_FONT_SIZE, ENTRY_INSET);
  engine::ui::TextEntry& typed = *field.widgets.entry;
  typed.maxLength = maxLength;
  typed.inputKind = kind;
  typed.scrollsWhenFull = true;
  return field;
}

void SignInMenuState::BuildContent(engine::scene::Object& menu, flow::MainContent& main) {
  (void)main;
  menu.GetBehaviour<engine::ui::RectTransform>()->insideSafeArea = true;
  _titleRow = &AddRect(menu, "signInTitle", {0.5f, 1.0f}, {0.5f, 1.0f});
  titleLabel = &AddLabel(*_titleRow, "signInTitleText", TITLE_FONT_SIZE);
  titleLabel->wordWrap = false;
  using Kind = engine::input::TextInputKind;
  _fields[0] = AddField(menu, "serverText", Kind::Address, MAX_ADDRESS_LENGTH);
  _fields[1] = AddField(menu, "userText", Kind::Text, MAX_NAME_LENGTH);
  _fields[2] = AddField(menu, "passwordText", Kind::Password, MAX_NAME_LENGTH);
  serverText = _fields[0].widgets.entry;
  userText = _fields[1].widgets.entry;
  passwordText = _fields[2].widgets.entry;
  serverLabel = _fields[0].label;
  userLabel = _fields[1].label;
  passwordLabel = _fields[2].label;
  _statusRow = &AddRect(menu, "signInStatus", {0.5f, 1.0f}, {0.5f, 1.0f});
  statusLabel = &AddLabel(*_statusRow, "signInStatusText", STATUS_FONT_SIZE);
  for (Field& field : _fields) {
    field.widgets.button->onClick.Add([this, &field] {
      if (GetCurrentState() == State::Active) Focus(field);
    });
  }
}

void SignInMenuState::OnPanelBuilt() {
  okButton = _leftAnswer;
  cancelButton = _rightAnswer;
}

void SignInMenuState::LayOut(glm::vec2 canvasSize) {
  const float width = std::min(MAX_COLUMN_WIDTH, canvasSize.x - 2.0f * SIDE_MARGIN);
  const float fieldHeight = LABEL_HEIGHT + ENTRY_HEIGHT + FIELD_GAP;
  const float height = TITLE_HEIGHT + FIELD_GAP + 3.0f * fieldHeight + STATUS_HEIGHT + ANSWER_SIZE.y;
  const bool upright = canvasSize.y > canvasSize.x;
  float y = upright ? UPRIGHT_TOP : std::max(0.0f, (canvasSize.y - height) * 0.5f);
  PlaceTop(*_titleRow, y, {width, TITLE_HEIGHT});
  y += TITLE_HEIGHT + FIELD_GAP;
  for (Field& field : _fields) {
    PlaceTop(*field.labelRow, y, {width, LABEL_HEIGHT});
    y += LABEL_HEIGHT;
    PlaceTop(field.widgets.entry->GetObject(), y, {width, ENTRY_HEIGHT});
    field.widgets.frame->shape = MakeButtonFrame({width, ENTRY_HEIGHT}, MENU_FRAME_STROKE);
    y += ENTRY_HEIGHT + FIELD_GAP;
  }
  PlaceTop(*_statusRow, y, {width, STATUS_HEIGHT});
  y += STATUS_HEIGHT;
  const float x = (ANSWER_SIZE.x + ANSWER_GAP) * 0.5f;
  PlaceTop(okButton->GetObject(), y, ANSWER_SIZE, -x);
  PlaceTop(cancelButton->GetObject(), y, ANSWER_SIZE, x);
}

std::vector<GameState::TextWidget> SignInMenuState::GetTextWidgets() const {
  return {{"signIn.title", titleLabel},
          {"signIn.server", serverLabel},
          {"signIn.user", userLabel},
          {"signIn.password", passwordLabel},
          {"signIn.signingIn", statusLabel},
          {"signIn.missingField", statusLabel},
          {"signIn.badAddress", statusLabel},
          {"signIn.wrongPassword", statusLabel},
          {"signIn.unreachable", statusLabel},
          {"signIn.serverRefused", statusLabel},
          {"options.signInToGameServices", _leftAnswerText},
          {"options.cancel", _rightAnswerText}};
}

void SignInMenuState::SetTexts(const texts::LanguageData& language) {
  titleLabel->text = language.signIn.title;
  serverLabel->text = language.signIn.server;
  userLabel->text = language.signIn.user;
  passwordLabel->text = language.signIn.password;
  _leftAnswerText->text = language.options.signInToGameServices;
  _rightAnswerText->text = language.options.cancel;
}

std::vector<engine::ui::UiRenderer*> SignInMenuState::GetTintedWidgets() const {
  std::vector<engine::ui::UiRenderer*> widgets = {titleLabel, statusLabel};
  for (const Field& field : _fields) {
    widgets.insert(widgets.end(),
                   {field.label, field.widgets.entry->text, field.widgets.frame, field.widgets.caret});
  }
  return widgets;
}

void SignInMenuState::Focus(Field& field) {
  for (Field& other : _fields) {
    if (&other != &field) other.widgets.entry->Blur();
  }
  field.widgets.entry->Focus();
}

void SignInMenuState::BlurAll() {
  for (Field& field : _fields) field.widgets.entry->Blur();
}

void SignInMenuState::ShowStatus(const std::string& text) {
  statusLabel->text = text;
}

const std::string& SignInMenuState::ProblemText(persistence::SignInProblem problem) const {
  static const std::string none;
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene());
  if (!localization || !localization->languageData) return none;
  const texts::LanguageData::SignIn& texts = localization->languageData->signIn;
  using persistence::SignInProblem;
  switch (problem) {
    case SignInProblem::None:
      return none;
    case SignInProblem::NoAccount:
      return texts.missingField;
    case SignInProblem::BadAddress:
      return texts.badAddress;
    case SignInProblem::WrongPassword:
      return texts.wrongPassword;
    case SignInProblem::Unreachable:
      return texts.unreachable;
    case SignInProblem::ServerRefused:
      return texts.serverRefused;
  }
  return none;
}

void SignInMenuState::OnOkButton() {
  PlayClick();
  persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  if (GetCurrentState() != State::Active || _isWaiting || !social) return;
  const persistence::GameServicesAccount account{Trimmed(serverText->GetText()), Trimmed(userText->GetText()),
                                                 passwordText->GetText()};
  // Each problem the device can see for itself is told before anything is sent.
  for (Field& field : _fields) {
    if (!Trimmed(field.widgets.entry->GetText()).empty()) continue;
    ShowStatus(ProblemText(persistence::SignInProblem::NoAccount));
    Focus(field);
    return;
  }
  if (persistence::CheckAccount(account) || !social->SignInWithAccount(account)) {
    ShowStatus(ProblemText(persistence::SignInProblem::BadAddress));
    Focus(_fields[0]);
    return;
  }
  _isWaiting = true;
  okButton->interactable = false;
  BlurAll();
  if (const texts::LocalizationManager* localization = texts::LocalizationManager::instance(GetScene())) {
    if (localization->languageData) ShowStatus(localization->languageData->signIn.signingIn);
  }
}

void SignInMenuState::OnUpdateState() {
  if (!_isWaiting) return;
  const persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  if (social && social->IsSigningIn()) return;
  OnSignInFinished();
}

void SignInMenuState::OnSignInFinished() {
  _isWaiting = false;
  okButton->interactable = true;
  const persistence::SocialManager* social = persistence::SocialManager::instance(GetScene());
  if (social && social->IsSignedIn()) {
    ShowStatus("");
    if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseSignInMenu();
    return;
  }
  // Told once, in the dialog; the player changes what it names and tries again.
  const persistence::SignInProblem problem =
      social ? social->GetSignInProblem() : persistence::SignInProblem::Unreachable;
  ShowStatus(ProblemText(problem == persistence::SignInProblem::None ? persistence::SignInProblem::Unreachable
                                                                     : problem));
  if (problem == persistence::SignInProblem::WrongPassword) {
    passwordText->SetText("");
    Focus(_fields[2]);
  }
}

void SignInMenuState::OnCancelButton() {
  PlayClick();
  GameStatesManager* states = GameStatesManager::instance(GetScene());
  if (GetCurrentState() != State::Active || !states || states->IsStateChanging()) return;
  // An attempt under way goes on: its answer reaches the options screen.
  states->CloseSignInMenu();
}

void SignInMenuState::OnStateEntered() {
  DialogState::OnStateEntered();
  // The account this device remembers, so a second attempt only needs what changed.
  std::optional<persistence::GameServicesAccount> account;
  if (persistence::SocialManager* social = persistence::SocialManager::instance(GetScene()))
    account = social->GetClient().GetAccount();
  serverText->SetText(account ? account->server : "");
  userText->SetText(account ? account->user : "");
  passwordText->SetText(account ? account->password : "");
  _isWaiting = false;
  okButton->interactable = true;
  ShowStatus("");
}

void SignInMenuState::OnStateActivated() {
  DialogState::OnStateActivated();
  // The keyboard comes up on the first entry still empty.
  for (Field& field : _fields) {
    if (!field.widgets.entry->GetText().empty()) continue;
    Focus(field);
    return;
  }
}

void SignInMenuState::OnStateDeactivated() {
  DialogState::OnStateDeactivated();
  BlurAll();
}

void SignInMenuState::OnStateLeft() {
  _isWaiting = false;
  DialogState::OnStateLeft();
}

}  // namespace game::screens
