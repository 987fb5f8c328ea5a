// zimbor-cli cloud: the game services of a data folder from the command line, for players without the
// options screen at hand and for the tests. The password is read from a file (or standard input), never
// from the command line, where other users of the machine could see it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/cli/commands.h"
#include "engine/core/flag_parser.h"
#include "engine/net/curl/curl_http_client.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/folder_storage.h"
#include "engine/time/frame_loop.h"
#include "game/persistence/achievement_ids.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/persistence/webdav_game_services_client.h"

namespace cli {
namespace {

// Each run performs one action on a data folder and then prints the resulting state as JSON.
// CloudGame places the saved game and the social manager in a small scene, since their work
// advances with the frames of a loop. RunCloud starts a request through the manager, calls Settle
// to run frames until it is answered, and only then reads the outcome. The status action skips
// both steps and goes straight to Describe.
constexpr const char* USAGE =
    "usage: zimbor-cli cloud sign-in --server URL --user NAME --password-file FILE|- [--data-dir DIR]\n"
    "       zimbor-cli cloud sign-out [--data-dir DIR]\n"
    "       zimbor-cli cloud sync [--data-dir DIR]     (sign in, merge the cloud copy, write it back)\n"
    "       zimbor-cli cloud status [--data-dir DIR]\n"
    "Prints JSON: \"signedIn\", \"signInChoice\", \"account\" and the \"achievements\" with their flags.\n";

// Longer than any request's timeout, so every answer is in before the folder is let go.
constexpr double WAIT_SECONDS = 30.0;

// The saved game and the game services of one data folder, as the game runs them.
class CloudGame {
 public:
  // The plain client pointer is taken before the move, because the unique_ptr gives up the client
  // to the social manager. It stays usable for SetAccount and GetAccount as long as the manager
  // keeps that client.
  CloudGame(engine::storage::Storage& storage, engine::net::HttpClient& http) : _loop(_scene) {
    engine::scene::Object& object = _scene.CreateObject("Managers");
    saved = &object.AddBehaviour<game::persistence::SavedGame>(storage);
    auto client = std::make_unique<game::persistence::WebDavGameServicesClient>(http, storage);
    webdav = client.get();
    social = &object.AddBehaviour<game::persistence::SocialManager>(std::move(client));
  }

  // Frames until every request has its answer.
  void Settle() {
    // The limit is measured on the real clock, while each pass advances the game by a sixtieth of
    // a second after a real pause of only about 5 ms. Game time therefore runs faster than real
    // time here, and must not be used to measure the wait.
    const auto start = std::chrono::steady_clock::now();
    // The first frame runs before IsBusy is asked, so work that starts only within a frame is not
    // missed.
    do {
      _loop.Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (social->IsBusy() &&
             std::chrono::steady_clock::now() - start < std::chrono::duration<double>(WAIT_SECONDS));
    // One more frame lets the behaviours act on the last answer before anyone reads their state.
    // Running out of time is not reported, so callers must check the result themselves.
    _loop.Tick(1.0f / 60.0f);
  }

  // The ordered JSON type keeps the keys in the order they are added here. Of the password, only
  // whether there is one gets printed.
  nlohmann::ordered_json Describe() const {
    nlohmann::ordered_json result;
    result["signedIn"] = social->IsSignedIn();
    result["signInChoice"] = saved->signInToSocialServices;
    if (std::optional<game::persistence::GameServicesAccount> account = webdav->GetAccount()) {
      result["account"] = {
          {"server", account->server}, {"user", account->user}, {"hasPassword", !account->password.empty()}};
    } else {
      // Without an account the key stays in the output as null, so a reader can count on finding
      // it.
      result["account"] = nullptr;
    }
    // Made an array explicitly, so that no unlocked achievements print as [] and not as null.
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    // The position in achievementsData is the Achievement value itself; reordering one without the
    // other would print wrong ids.
    for (std::size_t index = 0; index < saved->achievementsData.size(); ++index) {
      const auto& data = saved->achievementsData[index];
      if (!data.isUnlocked) continue;
      achievements.push_back(
          {{"id", game::persistence::GetAchievementId(static_cast<game::persistence::Achievement>(index))},
           {"pending", data.isPending}});
    }
    result["achievements"] = achievements;
    return result;
  }

  // These point to behaviours of an object in _scene and own nothing, so they must not be used
  // after the CloudGame is gone.
  game::persistence::SavedGame* saved = nullptr;
  game::persistence::SocialManager* social = nullptr;
  game::persistence::WebDavGameServicesClient* webdav = nullptr;

 private:
  // Must stay declared before _loop: members are built in this order, and the loop is given the
  // scene.
  engine::scene::Scene _scene;
  engine::time::FrameLoop _loop;
};

// Only the first line counts. getline drops its line feed and the loop below a carriage return
// left by Windows line endings, so "abc\r\n" gives "abc"; spaces are kept. On failure the caller's
// password is left as it was.
bool ReadPassword(const std::string& file, std::string& password) {
  std::string text;
  if (file == "-") {
    std::getline(std::cin, text);
  } else {
    std::ifstream in(file);
    if (!in) return false;
    std::getline(in, text);
  }
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  password = text;
  return true;
}

}  // namespace

int RunCloud(const Arguments& args) {
  // Both args.front() and args.begin() + 1 below need at least one argument.
  if (args.empty()) return UsageError("cloud", "which: sign-in, sign-out, sync or status?", USAGE);
  const std::string action = args.front();
  std::string dataDir, server, user, passwordFile;
  std::string flagError;
  const bool parsed = engine::FlagParser()
                          .Text("--data-dir", dataDir)
                          .Text("--server", server)
                          .Text("--user", user)
                          .Text("--password-file", passwordFile)
                          .Parse(Arguments(args.begin() + 1, args.end()), flagError);
  if (!parsed) return UsageError("cloud", flagError, USAGE);
  if (action != "sign-in" && action != "sign-out" && action != "sync" && action != "status")
    return UsageError("cloud", "unknown action '" + action + "'", USAGE);
  if (action == "sign-in" && (server.empty() || user.empty() || passwordFile.empty()))
    return UsageError("cloud", "sign-in needs --server, --user and --password-file", USAGE);

  const std::filesystem::path folder =
      dataDir.empty() ? engine::storage::DefaultDataFolder() : std::filesystem::path(dataDir);
  // Storage and HTTP client are declared before the game that is given references to them, so they
  // are destroyed after it.
  engine::storage::FolderStorage storage(folder);
  engine::net::CurlHttpClient http;
  CloudGame game(storage, http);
  int status = 0;
  if (action == "sign-in") {
    game::persistence::GameServicesAccount account{server, user, {}};
    // The password is read before SetAccount is called, so an unreadable file leaves the account
    // as it was. Both failures here return without printing JSON.
    if (!ReadPassword(passwordFile, account.password)) {
      std::cerr << "zimbor-cli cloud: cannot read the password from " << passwordFile << "\n";
      return 1;
    }
    std::string error;
    if (!game.webdav->SetAccount(account, &error)) {
      std::cerr << "zimbor-cli cloud: " << error << "\n";
      return 1;
    }
    game.social->SignIn();
    game.Settle();
    status = game.social->IsSignedIn() ? 0 : 1;
  } else if (action == "sign-out") {
    game.social->SignOut();
    game.Settle();
  } else if (action == "sync") {
    // Unlike sign-in, this sets no account first and relies on the one the client already has.
    game.social->SignIn();
    game.Settle();
    status = game.social->IsSignedIn() ? 0 : 1;
  }
  // A sign-in that failed still gets its JSON, with exit code 1; sign-out and status leave the
  // code at 0.
  std::cout << game.Describe().dump() << "\n";
  return status;
}

}  // namespace cli
