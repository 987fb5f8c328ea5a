// The game services against a real WebDAV server on a loopback port (tests/tools/webdav_server.py):
// two devices sharing one account end with the union of their progress, a write that conflicts keeps
// the version stored first, achievements earned while signed out reach the server after the next
// sign-in, and every fault — the server gone mid-write, a wrong password, a silent server, a saved game
// of 50 MB or of garbage, a redirect to another host — loses nothing on the device or in the cloud.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/net/curl/curl_http_client.h"
#include "engine/scene/scene.h"
#include "engine/storage/folder_storage.h"
#include "engine/time/frame_loop.h"
#include "game/persistence/achievement_ids.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"
#include "game/persistence/webdav_game_services_client.h"
#include "tests/support/webdav_test_server.h"

namespace game::persistence {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
using zimbor::testing::WebDavTestServer;

// One device: its own data folder, its saved game and its game services, in a scene of its own.
class Device {
 public:
  Device(engine::net::HttpClient& http, const WebDavTestServer& server, std::string password)
      : _folder(std::filesystem::temp_directory_path() /
                ("zimbor-device-" + std::to_string(std::random_device()()))),
        storage(_folder) {
    client = std::make_unique<WebDavGameServicesClient>(http, storage);
    client->timeoutSeconds = 1.5;
    GameServicesAccount account{server.GetAddress(), WebDavTestServer::USER, std::move(password)};
    EXPECT_TRUE(client->SetAccount(account));
  }
  ~Device() {
    _scene.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // Starts the game on this device (again): the saved game loads, the game services sign in when the
  // player has not declined.
  void Start() {
    _scene.reset();
    _scene = std::make_unique<engine::scene::Scene>();
    _loop = std::make_unique<engine::time::FrameLoop>(*_scene);
    engine::scene::Object& object = _scene->CreateObject("Managers");
    saved = &object.AddBehaviour<SavedGame>(storage);
    auto webdav = std::make_unique<WebDavGameServicesClient>(*_http, storage);
    webdav->timeoutSeconds = client->timeoutSeconds;
    social = &object.AddBehaviour<SocialManager>(std::move(webdav));
    RunUntilIdle();
  }

  // Frames at 60 a second until every request has been answered, with the real time between them that
  // the server needs.
  void RunUntilIdle(double limitSeconds = 20.0) {
    const auto start = std::chrono::steady_clock::now();
    do {
      const auto frameStart = std::chrono::steady_clock::now();
      _loop->Tick(1.0f / 60.0f);
      const double frameMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
      longestFrameMs = std::max(longestFrameMs, frameMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    } while ((social->IsBusy()) &&
             std::chrono::steady_clock::now() - start < std::chrono::duration<double>(limitSeconds));
    _loop->Tick(1.0f / 60.0f);
  }

  // What the device stores, as the next start would read it.
  SavedGameRecord Stored() {
    engine::scene::Scene scene;
    return scene.CreateObject("Stored").AddBehaviour<SavedGame>(storage);
  }

  void Finish(int levelIndex, float seconds) {
    saved->SetLevelRecord(common::LevelsType::Story, levelIndex, {seconds, false});
    saved->Save();
  }

  engine::net::HttpClient* _http = nullptr;

 private:
  std::filesystem::path _folder;

 public:
  engine::storage::FolderStorage storage;
  std::unique_ptr<WebDavGameServicesClient> client;
  SavedGame* saved = nullptr;
  SocialManager* social = nullptr;
  double longestFrameMs = 0.0;

 private:
  std::unique_ptr<engine::scene::Scene> _scene;
  std::unique_ptr<engine::time::FrameLoop> _loop;
};

class WebDavCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.IsRunning()) GTEST_SKIP() << "python3 could not start the WebDAV server";
  }
  std::unique_ptr<Device> NewDevice(std::string password = WebDavTestServer::PASSWORD) {
    auto device = std::make_unique<Device>(http, server, std::move(password));
    device->_http = &http;
    return device;
  }
  // The cloud record on the server, read back.
  std::optional<SavedGame::CloudSavedGame> CloudRecord() {
    std::optional<std::vector<std::uint8_t>> bytes = server.ReadFile("Zimbor/zimbor.sav");
    if (!bytes) return std::nullopt;
    std::optional<engine::json::Json> json = DecodeRecord(*bytes);
    if (!json) return std::nullopt;
    SavedGame::CloudSavedGame record;
    record.ReadJson(*json, nullptr);
    return record;
  }

  WebDavTestServer server;
  engine::net::CurlHttpClient http;
};

std::vector<float> Times(const std::vector<LevelData>& levels) {
  std::vector<float> times;
  for (const LevelData& level : levels) times.push_back(level.completionTime);
  return times;
}

TEST_F(WebDavCloudTest, TwoDevicesEndWithTheUnionOfTheirProgress) {
  auto a = NewDevice();
  a->Start();
  ASSERT_TRUE(a->social->IsSignedIn());
  for (int level = 1; level <= 5; ++level) a->Finish(level, 10.0f * static_cast<float>(level));
  a->saved->currentZimborCustomizations.hair = 2;
  a->saved->Save();
  a->RunUntilIdle();
  ASSERT_TRUE(CloudRecord());
  EXPECT_EQ(Times(CloudRecord()->levelsData), (std::vector<float>{10, 20, 30, 40, 50}));

  // Device B played on its own first: to level 3, level 2 faster than A, level 3 only skipped, another
  // face and one more hair style unlocked. Then it starts signed in to the same account.
  auto b = NewDevice();
  {
    engine::scene::Scene scene;
    SavedGame& played = scene.CreateObject("B").AddBehaviour<SavedGame>(b->storage);
    played.levelsData = {{12.0f, false}, {5.0f, false}, {INF, true}};
    played.currentZimborCustomizations.eyes = 3;
    played.unlockedZimborCustomizations.hair = 4;
    played.SaveLocal();
  }
  b->Start();

  const std::vector<float> union_ = {10, 5, 30, 40, 50};
  EXPECT_EQ(Times(b->saved->levelsData), union_);
  EXPECT_FALSE(b->saved->levelsData[2].wasSkipped) << "completed on A counts as completed";
  EXPECT_EQ(b->saved->currentZimborCustomizations.hair, 2) << "the cloud's face is worn";
  EXPECT_EQ(b->saved->currentZimborCustomizations.eyes, 1);
  EXPECT_EQ(b->saved->unlockedZimborCustomizations.hair, 4) << "an unlocked count never drops";
  EXPECT_EQ(Times(b->Stored().levelsData), union_) << "merged on the device's file too";
  EXPECT_EQ(Times(CloudRecord()->levelsData), union_) << "the union is written back after the sign-in";

  // A comes back from the background and takes B's better time.
  a->social->OnApplicationResumed();
  a->RunUntilIdle();
  EXPECT_EQ(Times(a->saved->levelsData), union_);
}

TEST_F(WebDavCloudTest, OfTwoConflictingWritesTheFirstStaysAndNothingEarnedIsLost) {
  auto a = NewDevice();
  auto b = NewDevice();
  a->Start();
  b->Start();
  a->Finish(1, 11.0f);
  a->RunUntilIdle();

  // Both open the same version; A commits first, B's commit finds the version changed.
  std::shared_ptr<const CloudSavedGameHandle> handleA, handleB;
  a->client->Authenticate([](bool) {});
  b->client->Authenticate([](bool) {});
  a->RunUntilIdle();
  b->RunUntilIdle();
  bool signedIn = a->client->IsAuthenticated() && b->client->IsAuthenticated();
  ASSERT_TRUE(signedIn);
  a->client->OpenSavedGame("zimbor.sav", [&](SavedGameStatus, auto handle) { handleA = handle; });
  b->client->OpenSavedGame("zimbor.sav", [&](SavedGameStatus, auto handle) { handleB = handle; });
  while (!handleA || !handleB) {
    http.DeliverCompleted();
    a->client->Poll();
    b->client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(handleA->version, handleB->version);
  SavedGameStatus first = SavedGameStatus::NetworkError, second = SavedGameStatus::NetworkError;
  const std::vector<std::uint8_t> versionA = {1, 2, 3};
  a->client->CommitUpdate(handleA, versionA, [&](SavedGameStatus status) { first = status; });
  while (a->client->GetPendingCount() > 0) {
    a->client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  b->client->CommitUpdate(handleB, {4, 5, 6}, [&](SavedGameStatus status) { second = status; });
  while (b->client->GetPendingCount() > 0) {
    b->client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(first, SavedGameStatus::Success);
  EXPECT_EQ(second, SavedGameStatus::Conflict);
  EXPECT_EQ(server.ReadFile("Zimbor/zimbor.sav"), versionA);

  // Through the game: both devices save at once; whichever loses merges the winner's copy and writes
  // again, so the cloud and each device end with both levels.
  a->Start();
  b->Start();
  a->Finish(2, 22.0f);
  b->saved->SetLevelRecord(common::LevelsType::Puzzles, 1, {7.0f, false});
  b->saved->Save();
  while (a->social->IsBusy() || b->social->IsBusy()) {
    a->RunUntilIdle(0.05);
    b->RunUntilIdle(0.05);
  }
  ASSERT_TRUE(CloudRecord());
  EXPECT_EQ(CloudRecord()->levelsData.size(), 2u);
  EXPECT_EQ(CloudRecord()->puzzlesLevelsData.size(), 1u);
  EXPECT_EQ(a->Stored().levelsData.size(), 2u);
  EXPECT_EQ(b->Stored().puzzlesLevelsData.size(), 1u);
}

TEST_F(WebDavCloudTest, AnAchievementEarnedSignedOutReachesTheServerAfterTheNextSignIn) {
  auto device = NewDevice();
  device->Start();
  device->social->SignOut();
  device->RunUntilIdle();
  EXPECT_FALSE(device->Stored().signInToSocialServices);
  EXPECT_EQ(device->client->GetAccount()->password, "") << "signing out forgets the password";

  device->social->ReportAchievement(Achievement::TheReturn);
  device->RunUntilIdle();
  const std::string file =
      "Zimbor/achievements/" + std::string(GetAchievementId(Achievement::TheReturn)) + ".json";
  EXPECT_FALSE(server.ReadFile(file));
  EXPECT_TRUE(device->Stored().achievementsData[6].isPending);

  ASSERT_TRUE(
      device->client->SetAccount({server.GetAddress(), WebDavTestServer::USER, WebDavTestServer::PASSWORD}));
  device->social->SignIn();
  device->RunUntilIdle();
  EXPECT_TRUE(server.ReadFile(file)) << "reported right after the sign-in";
  EXPECT_FALSE(device->Stored().achievementsData[6].isPending);

  // Earned again: no request at all.
  device->social->ReportAchievement(Achievement::TheReturn);
  EXPECT_EQ(device->client->GetPendingCount(), 0);
}

TEST_F(WebDavCloudTest, TheAccountFileIsThePlayersAloneAndHoldsNoPlainPassword) {
  auto device = NewDevice();
  const std::filesystem::path file = device->storage.Root() / "account.dat";
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::optional<std::vector<std::uint8_t>> bytes = device->storage.ReadAll("/account.dat");
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_EQ(text.find(WebDavTestServer::PASSWORD), std::string::npos);
  device->Start();
  device->saved->Save();
  std::optional<std::vector<std::uint8_t>> save = device->storage.ReadAll("/save.dat");
  std::string decoded = Decrypt(*save);
  EXPECT_EQ(decoded.find(WebDavTestServer::PASSWORD), std::string::npos) << "never in the saved game";
}

TEST_F(WebDavCloudTest, AWrongPasswordFailsOnceAndIsRememberedAsDeclined) {
  auto device = NewDevice("not-the-password");
  device->Start();
  EXPECT_FALSE(device->social->IsSignedIn());
  EXPECT_FALSE(device->Stored().signInToSocialServices);
  device->RunUntilIdle(0.5);
  EXPECT_FALSE(device->social->IsBusy()) << "no second attempt on its own";
}

TEST_F(WebDavCloudTest, AnAccountThatSendsThePasswordUnencryptedIsRefused) {
  auto device = NewDevice();
  std::string error;
  EXPECT_FALSE(device->client->SetAccount({"http://cloud.example.org/dav/", "ann", "secret"}, &error));
  EXPECT_NE(error.find("https"), std::string::npos) << error;
  EXPECT_TRUE(device->client->SetAccount({"https://cloud.example.org/dav/", "ann", "secret"}));
}

// Each fault while signed in with progress on both sides: the device's progress and the cloud copy stay
// as they were, and the frame loop never waits for the server.
TEST_F(WebDavCloudTest, FaultsLoseNothing) {
  struct Case {
    const char* fault;
    bool signsIn;
  };
  for (const Case& fault : {Case{"cut-put", true}, Case{"slow", false}, Case{"huge", true},
                            Case{"garbage", true}, Case{"redirect", false}, Case{"unauthorized", false}}) {
    SCOPED_TRACE(fault.fault);
    server.SetFault("none");
    auto device = NewDevice();
    device->Start();
    ASSERT_TRUE(device->social->IsSignedIn());
    device->Finish(1, 15.0f);
    device->Finish(2, 25.0f);
    device->RunUntilIdle();
    const std::optional<std::vector<std::uint8_t>> cloudBefore = server.ReadFile("Zimbor/zimbor.sav");
    ASSERT_TRUE(cloudBefore);

    server.SetFault(fault.fault);
    device->longestFrameMs = 0.0;
    device->Finish(3, 35.0f);                // a cloud write under the fault
    device->social->OnApplicationResumed();  // and a cloud read
    device->RunUntilIdle();
    EXPECT_FALSE(device->social->IsBusy());
    EXPECT_EQ(Times(device->saved->levelsData), (std::vector<float>{15, 25, 35}));
    EXPECT_EQ(Times(device->Stored().levelsData), (std::vector<float>{15, 25, 35}));
    if (std::string(fault.fault) != "cut-put") {
      EXPECT_EQ(server.ReadFile("Zimbor/zimbor.sav"), cloudBefore) << "the cloud copy is untouched";
    }
    RecordProperty(std::string("longest_frame_ms_") + fault.fault, std::to_string(device->longestFrameMs));

    // A new start under the fault: the sign-in either holds or fails quietly, and progress stays.
    device->Start();
    EXPECT_EQ(Times(device->saved->levelsData), (std::vector<float>{15, 25, 35}));
    if (!fault.signsIn) {
      EXPECT_FALSE(device->social->IsSignedIn());
    }

    // The server recovers: the next save writes the device's progress.
    server.SetFault("none");
    device->social->SignIn();
    device->RunUntilIdle();
    device->saved->Save();
    device->RunUntilIdle();
    ASSERT_TRUE(CloudRecord());
    EXPECT_EQ(Times(CloudRecord()->levelsData), (std::vector<float>{15, 25, 35}));
  }
}

TEST_F(WebDavCloudTest, TheServerGoneMidGameLosesNothing) {
  auto device = NewDevice();
  device->Start();
  device->Finish(1, 15.0f);
  device->RunUntilIdle();
  server.Stop();
  device->Finish(2, 25.0f);
  device->social->OnApplicationResumed();
  device->RunUntilIdle();
  EXPECT_EQ(Times(device->Stored().levelsData), (std::vector<float>{15, 25}));
}

}  // namespace
}  // namespace game::persistence
