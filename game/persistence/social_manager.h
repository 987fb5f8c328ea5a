// The game services manager, one per game: signs the player in at start unless they declined, reports
// achievements and keeps undelivered ones pending in the saved game, writes the cloud copy on every full
// save and merges the cloud copy back at sign-in and whenever the game returns from the background, and
// notices when the provider has signed the player out. Everything it remembers lives in the saved game.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "game/common/level_params_services.h"
#include "game/persistence/achievement.h"
#include "game/persistence/cloud_save_writer.h"
#include "game/persistence/game_services_client.h"
#include "game/persistence/game_services_screens.h"

namespace game::persistence {

class SavedGame;

class SocialManager : public engine::scene::Behaviour,
                      public ICloudSaveWriter,
                      public common::IAchievementReports {
 public:
  static constexpr std::string_view SAVE_FILE_NAME = "zimbor.sav";
  // Real seconds after the achievements view opened before the sign-in is looked at again.
  static constexpr float SIGN_OUT_CHECK_DELAY = 0.2f;

  // The scene's one SocialManager, or nullptr.
  static SocialManager* instance(const engine::scene::Scene& scene);

  explicit SocialManager(std::unique_ptr<IGameServicesClient> client);
  ~SocialManager() override;

  // Becomes the instance (a later copy destroys its own object) and hooks onto the saved game.
  void Awake() override;
  // Signs in when the player has not declined.
  void Start() override;
  // Delivers the provider's answers.
  void Update() override;
  void OnDestroy() override;

  void SignIn();
  // Stores the account the player gave and signs in with it, dropping an attempt under way; false, with
  // the reason, when the account is unusable (nothing is sent then).
  bool SignInWithAccount(const GameServicesAccount& account, std::string* error = nullptr);
  // Why the last sign-in failed.
  SignInProblem GetSignInProblem() const { return _client->GetSignInProblem(); }
  bool IsSigningIn() const { return _isSigningIn; }
  void SignOut();
  bool IsSignedIn() const;
  // Opens the game's achievements screen (signed in or not: it lists the flags of the saved game).
  void ShowAchievements();
  void ReportAchievement(Achievement achievement) override;
  // Reads the cloud copy and merges it into the saved game.
  void LoadGameFromCloud();
  // Writes the saved game's cloud record; called by every SavedGame::Save().
  void SaveGameToCloud() override;
  // The game came back from the background.
  void OnApplicationResumed();

  void SetScreens(IGameServicesScreens* screens) { _screens = screens; }
  IGameServicesClient& GetClient() { return *_client; }
  // Requests sent whose answers have not been handled yet.
  bool IsBusy() const;

  // Raised with each sign-in attempt's result (the sign-in dialog waits for it).
  engine::Signal<bool> onAuthentication;

 private:
  void OnAuthentication(bool success);
  void ReportPendingAchievements();
  void StartCheckForSignOut();
  engine::time::Routine CheckForSignOut();
  void OnSignedOutByProvider();
  void ForgetCloudTraffic();

  void StartCloudWrite();
  void OnCloudWriteFinished(SavedGameStatus status);
  void StartCloudRead(std::function<void()> then);

  SavedGame* GetSavedGame() const;

  std::unique_ptr<IGameServicesClient> _client;
  IGameServicesScreens* _screens = nullptr;
  engine::time::RoutineHandle _signOutCheckWorker;
  bool _hasSignOutCheck = false;
  bool _isSigningIn = false;
  // This device writes one cloud copy at a time; saves meanwhile are folded into one more write.
  bool _isCloudWriteRunning = false;
  bool _isCloudWriteRequested = false;
  // A write refused because another device wrote first is retried once, after merging that copy.
  bool _hasRetriedConflict = false;
  std::uint32_t _resumeListener = 0;
  bool _isDuplicate = false;
  // Answers to requests of an earlier sign-in are dropped.
  std::shared_ptr<int> _traffic = std::make_shared<int>(0);
};

}  // namespace game::persistence
