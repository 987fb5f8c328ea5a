// The sign-in dialog, tapped and typed through the real input in the player's own game on a fresh
// device, against a real WebDAV server on a loopback port: each mistake a player makes is told once in
// the dialog (nothing sent for the ones the device can see), a refused password is not kept, and the
// right account signs in, closes back to the options and puts the progress in the cloud.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/input/input.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/platform/application.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/flow/game_run.h"
#include "game/persistence/game_services_account.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "game/screens/sign_in_menu_state.h"
#include "game/texts/localization_manager.h"
#include "tests/support/webdav_test_server.h"

namespace {

using zimbor::testing::WebDavTestServer;

class SignInDialogTest : public ::testing::Test {
 protected:
  // Frames with real time between them until the game services have their answers.
  void Settle() {
    for (int frame = 0; frame < 3000 && (social->IsBusy() || frame < 30); ++frame) {
      target.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    target.RunFrames(60);
  }
  void Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(target, script, error)) << script << ": " << error;
    target.RunFrames(60);
  }
  // Replaces what an entry holds, as a player selecting all and typing would.
  void Type(const char* entry, const std::string& text) {
    Play(std::string("[") + entry + "]");
    auto* field = dialog->serverText;
    if (std::string(entry) == "userText") field = dialog->userText;
    if (std::string(entry) == "passwordText") field = dialog->passwordText;
    field->SetText("");
    if (!text.empty()) Play("{" + text + "}");
    EXPECT_EQ(field->GetText(), text) << entry;
  }
  std::string Screen() { return game::screens::GetCurrentScreenName(run.GetScene()); }
  const game::texts::LanguageData::SignIn& Texts() {
    return game::texts::LocalizationManager::instance(run.GetScene())->languageData->signIn;
  }
  std::optional<game::persistence::GameServicesAccount> Stored() {
    return game::persistence::GameServicesAccountStore(storage).Load();
  }

  WebDavTestServer server;
  engine::storage::MemoryStorage storage;
  engine::net::CurlHttpClient http;
  engine::platform::Application application;
  engine::input::Input input;
  // A phone held upright, before the game starts.
  bool upright = [this] {
    application.SetScreenSize({1080, 1920});
    input.SetScreenSize({1080, 1920});
    return true;
  }();
  game::flow::GameRun run{storage, engine::resources::Resources(), game::screens::AddScreens, &http};
  game::screens::RunScriptTarget target{run, input, 1.0f / 60.0f};
  game::persistence::SocialManager* social = nullptr;
  game::screens::SignInMenuState* dialog = nullptr;
};

TEST_F(SignInDialogTest, TellsEachMistakeOnceAndSignsInWithTheRightAccount) {
  if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the WebDAV server";
  for (int frame = 0; frame < 900 && !social; ++frame) {
    target.RunFrames(1);
    social = game::persistence::SocialManager::instance(run.GetScene());
  }
  ASSERT_NE(social, nullptr);
  // Without an account the options still offer the sign-in: it is where the account is given.
  Play("[englishButton][optionsButton][advancedButton][signInButton]");
  ASSERT_EQ(Screen(), "signIn");
  dialog = run.GetScene().FindFirstOfType<game::screens::SignInMenuState>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->serverText->IsFocused()) << "the keyboard comes up on the first entry";

  struct Mistake {
    const char* what;
    std::string server;
    std::string user;
    std::string password;
    std::string game::texts::LanguageData::SignIn::*told;
    // Whether the server was asked (a failed attempt is remembered as declined).
    bool sent;
  };
  using SignIn = game::texts::LanguageData::SignIn;
  const std::string address = server.GetAddress();
  const Mistake mistakes[] = {
      {"no password", address, WebDavTestServer::USER, "", &SignIn::missingField, false},
      {"plain http to another machine", "http://cloud.example.org/dav/", "ann", "secret", &SignIn::badAddress,
       false},
      {"no address at all", "my cloud", "ann", "secret", &SignIn::badAddress, false},
      {"nothing listening", "http://127.0.0.1:1/", "ann", "secret", &SignIn::unreachable, true},
      {"a wrong password", address, WebDavTestServer::USER, "not-the-password", &SignIn::wrongPassword, true},
  };
  for (const Mistake& mistake : mistakes) {
    Type("serverText", mistake.server);
    Type("userText", mistake.user);
    Type("passwordText", mistake.password);
    Play("[okButton]");
    Settle();
    EXPECT_EQ(Screen(), "signIn") << mistake.what;
    EXPECT_EQ(dialog->statusLabel->text, Texts().*mistake.told) << mistake.what;
    EXPECT_FALSE(social->IsSignedIn()) << mistake.what;
    if (mistake.sent) {
      EXPECT_FALSE(game::persistence::SavedGame::instance(run.GetScene())->signInToSocialServices)
          << mistake.what;
    }
    // Told once: no second attempt starts on its own.
    target.RunFrames(120);
    EXPECT_FALSE(social->IsBusy()) << mistake.what;
  }
  // The refused password was not kept on the device, and the player types again where it was.
  ASSERT_TRUE(Stored().has_value());
  EXPECT_EQ(Stored()->password, "");
  EXPECT_EQ(Stored()->user, WebDavTestServer::USER);
  EXPECT_EQ(dialog->passwordText->GetText(), "");
  EXPECT_TRUE(dialog->passwordText->IsFocused());

  Type("passwordText", WebDavTestServer::PASSWORD);
  Play("[okButton]");
  Settle();
  EXPECT_TRUE(social->IsSignedIn());
  EXPECT_EQ(Screen(), "options");
  EXPECT_TRUE(game::persistence::SavedGame::instance(run.GetScene())->signInToSocialServices);
  ASSERT_TRUE(Stored().has_value());
  EXPECT_EQ(Stored()->password, WebDavTestServer::PASSWORD);
  EXPECT_TRUE(server.ReadFile("Zimbor/zimbor.sav").has_value()) << "the progress went up at sign-in";

  // Signing out forgets the password; the dialog offers the rest again.
  Play("[advancedButton][signOutButton][signInButton]");
  EXPECT_EQ(Stored()->password, "");
  EXPECT_EQ(Screen(), "signIn");
  EXPECT_EQ(dialog->serverText->GetText(), address);
  EXPECT_EQ(dialog->userText->GetText(), WebDavTestServer::USER);
  EXPECT_TRUE(dialog->passwordText->IsFocused());
}

}  // namespace
