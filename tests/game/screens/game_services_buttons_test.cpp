// The options screen's game-services buttons, tapped through the real input in the player's own game
// signed in to a real WebDAV server on a loopback port: signed in it offers the achievements and the
// sign-out, the achievements screen closes back to the options, and signing out is remembered and
// takes the buttons away with the password.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/input/input.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/platform/application.h"
#include "engine/storage/memory_storage.h"
#include "engine/ui/widget_lookup.h"
#include "game/flow/game_run.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/persistence/webdav_game_services_client.h"
#include "game/screens/screen_script.h"
#include "game/screens/screens_content.h"
#include "tests/support/webdav_test_server.h"

namespace {

using zimbor::testing::WebDavTestServer;

class GameServicesButtonsTest : public ::testing::Test {
 protected:
  // Frames with real time between them until the game services have their answers.
  void Settle(game::screens::RunScriptTarget& target, game::persistence::SocialManager& social) {
    for (int frame = 0; frame < 2000 && (social.IsBusy() || frame < 30); ++frame) {
      target.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Play(game::screens::RunScriptTarget& target, const std::string& script) {
    std::string error;
    ASSERT_TRUE(game::screens::PlayScreenScript(target, script, error)) << script << ": " << error;
    target.RunFrames(60);
  }
  bool Shown(game::flow::GameRun& run, const char* widget) {
    return engine::ui::FindWidget(run.GetScene(), widget) != nullptr;
  }

  WebDavTestServer server;
};

TEST_F(GameServicesButtonsTest, SignedInTheOptionsOfferAchievementsAndSignOut) {
  if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the WebDAV server";
  engine::storage::MemoryStorage storage;
  engine::net::CurlHttpClient http;
  {
    game::persistence::WebDavGameServicesClient accounts(http, storage);
    ASSERT_TRUE(
        accounts.SetAccount({server.GetAddress(), WebDavTestServer::USER, WebDavTestServer::PASSWORD}));
  }
  engine::platform::Application application;
  application.SetScreenSize({1920, 1080});
  engine::input::Input input;
  input.SetScreenSize({1920, 1080});
  game::flow::GameRun run(storage, engine::resources::Resources(), game::screens::AddScreens, &http);
  game::screens::RunScriptTarget target(run, input, 1.0f / 60.0f);
  game::persistence::SocialManager* social = nullptr;
  // From the loader to the main content.
  for (int frame = 0; frame < 900 && !social; ++frame) {
    target.RunFrames(1);
    social = game::persistence::SocialManager::instance(run.GetScene());
  }
  ASSERT_NE(social, nullptr);
  Settle(target, *social);
  ASSERT_TRUE(social->IsSignedIn()) << "a fresh device with an account signs in at start";

  Play(target, "[englishButton][optionsButton][advancedButton]");
  EXPECT_TRUE(Shown(run, "achievementsButton"));
  EXPECT_TRUE(Shown(run, "signOutButton"));
  EXPECT_FALSE(Shown(run, "signInButton"));

  Play(target, "[achievementsButton]");
  EXPECT_EQ(game::screens::GetCurrentScreenName(run.GetScene()), "achievements");
  Play(target, "<");
  EXPECT_EQ(game::screens::GetCurrentScreenName(run.GetScene()), "options");

  // Back on the options, the basic page shows first.
  Play(target, "[advancedButton][signOutButton]");
  Settle(target, *social);
  EXPECT_FALSE(social->IsSignedIn());
  // The password went with the sign-out: until the player gives the account again there is nothing to
  // sign in with, so the group closes.
  EXPECT_FALSE(Shown(run, "signOutButton"));
  EXPECT_FALSE(Shown(run, "achievementsButton"));
  EXPECT_FALSE(game::persistence::SavedGame::instance(run.GetScene())->signInToSocialServices);
}

}  // namespace
