// The game services manager's rules with a provider the test answers by hand: when it signs in by
// itself, what a refusal stores, achievements pending until a sign-in confirms them and never sent twice,
// a sign-out the provider made being noticed, and the cloud copy merged at sign-in and on coming back
// from the background, one write at a time.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "engine/time/frame_loop.h"
#include "game/persistence/achievement_ids.h"
#include "game/persistence/save_file.h"
#include "game/persistence/saved_game.h"
#include "game/persistence/social_manager.h"

namespace game::persistence {
namespace {

// Holds every request until the test answers it; answers run on the next Poll(), as a real provider's.
class ScriptedClient : public IGameServicesClient {
 public:
  // Tests set these two flags and the cloud copy directly; the vectors below hold requests the
  // test has yet to answer, apart from commits, which is a lasting log.
  bool hasAccount = true;
  bool authenticated = false;
  std::vector<BoolCallback> authentications;
  std::vector<std::pair<std::string, BoolCallback>> reports;
  std::vector<OpenCallback> opens;
  std::vector<std::vector<std::uint8_t>> commits;
  std::vector<StatusCallback> commitAnswers;
  std::vector<std::uint8_t> cloudData;
  // Answers wait here instead of running inside the Answer call, so a test can look at the state
  // before the frame that delivers them.
  std::deque<std::function<void()>> ready;

  bool HasAccount() const override { return hasAccount; }
  void Authenticate(BoolCallback done) override { authentications.push_back(std::move(done)); }
  bool IsAuthenticated() const override { return authenticated; }
  void SignOut() override { authenticated = false; }
  // The progress value is dropped, and the id is copied into a string because a view need not
  // outlive the call.
  void ReportAchievementProgress(std::string_view id, double, BoolCallback done) override {
    reports.emplace_back(std::string(id), std::move(done));
  }
  // The name is ignored, so opens made for a read and for a write land in the same list; a test
  // tells them apart by when they arrive.
  void OpenSavedGame(std::string_view, OpenCallback done) override { opens.push_back(std::move(done)); }
  void CommitUpdate(std::shared_ptr<const CloudSavedGameHandle>, std::vector<std::uint8_t> data,
                    StatusCallback done) override {
    commits.push_back(std::move(data));
    commitAnswers.push_back(std::move(done));
  }
  // Needs no answer from the test: it queues its own success. The captured handle keeps the data
  // alive until the callback runs.
  void ReadData(std::shared_ptr<const CloudSavedGameHandle> handle, DataCallback done) override {
    ready.push_back([handle, done] { done(SavedGameStatus::Success, handle->data); });
  }
  void Poll() override {
    // The queue is checked again after each callback, so a read requested from inside an open's
    // answer is served in the same Poll(). Each entry leaves the queue before it runs, so a nested
    // Poll() could not run it twice.
    while (!ready.empty()) {
      auto next = std::move(ready.front());
      ready.pop_front();
      next();
    }
  }
  // Stays 0 even while requests are held, so tests count the vectors instead.
  int GetPendingCount() const override { return 0; }

  // The flag changes at once, while the callback waits for the next Poll(). A request must be
  // outstanding, as back() on an empty vector is undefined.
  void AnswerSignIn(bool success) {
    authenticated = success;
    auto done = std::move(authentications.back());
    authentications.pop_back();
    ready.push_back([done, success] { done(success); });
  }
  void AnswerReports(bool success) {
    for (auto& [id, done] : reports) ready.push_back([done, success] { done(success); });
    // Clearing makes a later size count only the reports sent since this answer.
    reports.clear();
  }
  // Every open so far finds the cloud copy `cloudData` (none when empty).
  void AnswerOpens() {
    for (auto& done : opens) {
      auto handle = std::make_shared<CloudSavedGameHandle>();
      handle->exists = !cloudData.empty();
      // The bytes are copied now, so cloudData has to be set before the opens are answered.
      handle->data = cloudData;
      ready.push_back([done, handle] { done(SavedGameStatus::Success, handle); });
    }
    opens.clear();
  }
  // Only the callbacks are cleared; the written bytes stay in commits for the test to read
  // afterwards.
  void AnswerCommits(SavedGameStatus status) {
    for (auto& done : commitAnswers) ready.push_back([done, status] { done(status); });
    commitAnswers.clear();
  }
};

class RecordingScreens : public IGameServicesScreens {
 public:
  std::vector<std::string> calls;
  void SocialServicesSignedIn() override { calls.push_back("in"); }
  void SocialServicesSignedOut() override { calls.push_back("out"); }
  void ShowAchievementsView() override { calls.push_back("view"); }
};

class SocialManagerTest : public ::testing::Test {
 protected:
  // A game on this device's storage: its saved game, then its game services, started one frame.
  void StartGame() {
    // A second call stands for a restart: scene, loop and client are new, while storage and
    // screens carry over. Pointers kept from the earlier start must not be used any more.
    _scene = std::make_unique<engine::scene::Scene>();
    _loop = std::make_unique<engine::time::FrameLoop>(*_scene);
    engine::scene::Object& object = _scene->CreateObject("Managers");
    saved = &object.AddBehaviour<SavedGame>(storage);
    auto scripted = std::make_unique<ScriptedClient>();
    scripted->hasAccount = hasAccount;
    // The raw pointer is taken before ownership moves to the manager, so the test can still script
    // the client.
    client = scripted.get();
    social = &object.AddBehaviour<SocialManager>(std::move(scripted));
    social->SetScreens(&screens);
    Frame();
  }
  void Frame() { _loop->RunFrames(1); }
  void RunSeconds(float seconds) { _loop->RunSeconds(seconds); }
  // Expects exactly one attempt waiting. A failed ASSERT leaves only this helper, not the calling
  // test.
  void SignInNow() {
    ASSERT_EQ(client->authentications.size(), 1u);
    client->AnswerSignIn(true);
    Frame();
  }
  // Loads a second SavedGame from the same storage, so it shows what was really stored and not
  // what the running game holds in memory.
  bool StoredPending(Achievement achievement) {
    engine::scene::Scene scene;
    SavedGame& stored = scene.CreateObject("Stored").AddBehaviour<SavedGame>(storage);
    return stored.achievementsData.at(static_cast<std::size_t>(achievement)).isPending;
  }

  // Declared before the scene, so it is destroyed after it and the behaviours never outlive their
  // storage.
  engine::storage::MemoryStorage storage;
  // Read by StartGame(), so a test has to change it before starting.
  bool hasAccount = true;
  RecordingScreens screens;
  SavedGame* saved = nullptr;
  SocialManager* social = nullptr;
  ScriptedClient* client = nullptr;

 private:
  std::unique_ptr<engine::scene::Scene> _scene;
  std::unique_ptr<engine::time::FrameLoop> _loop;
};

TEST_F(SocialManagerTest, SignsInAtStartUnlessDeclinedAndARefusalIsRemembered) {
  StartGame();
  ASSERT_EQ(client->authentications.size(), 1u) << "a first start tries at once";
  client->AnswerSignIn(false);
  Frame();
  EXPECT_FALSE(saved->signInToSocialServices);
  EXPECT_TRUE(screens.calls.empty()) << "a refusal shows nothing";

  StartGame();
  // This is the new client of the second start, so an empty list means that start made no attempt.
  EXPECT_TRUE(client->authentications.empty()) << "the stored refusal keeps later starts from trying";
  social->SignIn();
  SignInNow();
  EXPECT_TRUE(saved->signInToSocialServices);
  EXPECT_EQ(screens.calls, std::vector<std::string>{"in"});
}

TEST_F(SocialManagerTest, WithoutAnAccountNothingIsTriedAndTheChoiceStays) {
  hasAccount = false;
  StartGame();
  EXPECT_TRUE(client->authentications.empty());
  // Having no account is not a refusal, so the wish to sign in is kept.
  EXPECT_TRUE(saved->signInToSocialServices);
}

TEST_F(SocialManagerTest, AnAchievementEarnedSignedOutIsReportedAfterTheNextSignInOnly) {
  StartGame();
  client->AnswerSignIn(false);
  Frame();
  social->ReportAchievement(Achievement::TheExplorer);
  EXPECT_TRUE(client->reports.empty());
  EXPECT_TRUE(StoredPending(Achievement::TheExplorer)) << "earned and pending, on the device";

  // Earning it again sends nothing and changes nothing.
  social->ReportAchievement(Achievement::TheExplorer);
  EXPECT_TRUE(client->reports.empty());

  social->SignIn();
  SignInNow();
  // Earned twice while signed out, yet sent once.
  ASSERT_EQ(client->reports.size(), 1u);
  EXPECT_EQ(client->reports[0].first, GetAchievementId(Achievement::TheExplorer));
  client->AnswerReports(true);
  Frame();
  EXPECT_FALSE(saved->achievementsData[3].isPending);
  EXPECT_FALSE(StoredPending(Achievement::TheExplorer)) << "the confirmation is saved";

  social->ReportAchievement(Achievement::TheExplorer);
  EXPECT_TRUE(client->reports.empty()) << "an unlocked achievement is never sent again";
}

TEST_F(SocialManagerTest, ARefusedReportStaysPendingUntilASignInConfirmsIt) {
  StartGame();
  SignInNow();
  social->ReportAchievement(Achievement::NewPuzzles);
  ASSERT_EQ(client->reports.size(), 1u);
  client->AnswerReports(false);
  Frame();
  EXPECT_TRUE(saved->achievementsData[11].isPending);
  EXPECT_TRUE(StoredPending(Achievement::NewPuzzles));
}

TEST_F(SocialManagerTest, ASignOutInsideTheAchievementsViewIsNoticed) {
  StartGame();
  SignInNow();
  // Drops the "in" of the sign-in, leaving only what the view causes.
  screens.calls.clear();
  social->ShowAchievements();
  // Set behind the manager's back, with no callback, as when the player signs out in the
  // provider's own view.
  client->authenticated = false;
  Frame();
  EXPECT_TRUE(saved->signInToSocialServices) << "not before the check";
  // The extra 0.05 seconds carries the run safely past the delay.
  RunSeconds(SocialManager::SIGN_OUT_CHECK_DELAY + 0.05f);
  EXPECT_FALSE(saved->signInToSocialServices);
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"view", "out"}));
}

TEST_F(SocialManagerTest, TheAchievementsViewOpensSignedOutToo) {
  hasAccount = false;
  StartGame();
  social->ShowAchievements();
  EXPECT_EQ(screens.calls, std::vector<std::string>{"view"});
  EXPECT_TRUE(client->authentications.empty());
}

TEST_F(SocialManagerTest, TheCloudCopyMergesAtSignInAndOnReturnFromTheBackground) {
  engine::platform::Application application;
  // The cloud holds a device that reached level 3.
  {
    // A storage of its own keeps this device's progress out of the game under test.
    engine::storage::MemoryStorage other;
    engine::scene::Scene scene;
    SavedGame& device = scene.CreateObject("Other").AddBehaviour<SavedGame>(other);
    device.levelsData.resize(3);
    for (LevelData& level : device.levelsData) level.completionTime = 9.0f;
    StartGame();
    // Possible only after StartGame(), which creates the client.
    client->cloudData = device.GetCloudSavedGameData();
  }
  SignInNow();
  client->AnswerOpens();
  Frame();
  EXPECT_EQ(saved->levelsData.size(), 3u);

  // Emptied in memory, so finding three levels again proves a second merge.
  saved->levelsData.clear();
  application.NotifyPaused();
  application.NotifyResumed();
  client->AnswerOpens();
  Frame();
  EXPECT_EQ(saved->levelsData.size(), 3u);
}

TEST_F(SocialManagerTest, SavesDuringACloudWriteBecomeOneMoreWriteOfTheLatestRecord) {
  StartGame();
  SignInNow();
  // Dropped unanswered, so the count below sees only opens made for writing.
  client->opens.clear();  // the sign-in's read
  // Sizes 1, 2 and 3 mark which save a written record came from.
  saved->levelsData.resize(1);
  saved->Save();
  saved->levelsData.resize(2);
  saved->Save();
  saved->levelsData.resize(3);
  saved->Save();
  ASSERT_EQ(client->opens.size(), 1u) << "one write at a time";
  client->AnswerOpens();
  Frame();
  client->AnswerCommits(SavedGameStatus::Success);
  Frame();
  // AnswerOpens() emptied the list, so this one open is new.
  ASSERT_EQ(client->opens.size(), 1u) << "the saves made meanwhile are written once more";
  client->AnswerOpens();
  Frame();
  // Three saves make two writes, and the last one holds all 3 levels.
  ASSERT_EQ(client->commits.size(), 2u);
  SavedGame::CloudSavedGame written;
  written.ReadJson(*DecodeRecord(client->commits.back()), nullptr);
  EXPECT_EQ(written.levelsData.size(), 3u);
}

}  // namespace
}  // namespace game::persistence
