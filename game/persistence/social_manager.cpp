#include "game/persistence/social_manager.h"

#include <utility>

#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "game/persistence/achievement_ids.h"
#include "game/persistence/saved_game.h"

namespace game::persistence {

SocialManager* SocialManager::instance(const engine::scene::Scene& scene) {
  return scene.GetService<SocialManager>();
}

SocialManager::SocialManager(std::unique_ptr<IGameServicesClient> client) : _client(std::move(client)) {}

SocialManager::~SocialManager() = default;

void SocialManager::Awake() {
  if (!GetScene().ClaimService(this)) {
    _isDuplicate = true;
    GetScene().Destroy(GetObject());
    return;
  }
  _client->onSignedOutByProvider = [this] { OnSignedOutByProvider(); };
  if (SavedGame* savedGame = GetSavedGame()) savedGame->SetCloudSaveWriter(this);
  if (engine::platform::Application* application = engine::platform::Application::instance) {
    _resumeListener = application->onResume.Add([this] { OnApplicationResumed(); });
  }
}

void SocialManager::Start() {
  if (_isDuplicate) return;
  SavedGame* savedGame = GetSavedGame();
  if (savedGame && savedGame->signInToSocialServices) SignIn();
}

void SocialManager::Update() {
  if (!_isDuplicate) _client->Poll();
}

void SocialManager::OnDestroy() {
  if (_isDuplicate) return;
  if (SavedGame* savedGame = GetSavedGame()) savedGame->SetCloudSaveWriter(nullptr);
  if (engine::platform::Application* application = engine::platform::Application::instance) {
    if (_resumeListener) application->onResume.Remove(_resumeListener);
  }
  _client->onSignedOutByProvider = nullptr;
  GetScene().ReleaseService(this);
}

SavedGame* SocialManager::GetSavedGame() const {
  return SavedGame::instance(GetScene());
}

bool SocialManager::IsBusy() const {
  return _isSigningIn || _isCloudWriteRunning || _client->GetPendingCount() > 0;
}

void SocialManager::SignIn() {
  // No account yet is no refusal: the choice stays as it is until the player gives one.
  if (_isSigningIn || !_client->HasAccount()) return;
  _isSigningIn = true;
  std::weak_ptr<int> traffic = _traffic;
  _client->Authenticate([this, traffic](bool success) {
    if (traffic.expired()) return;
    OnAuthentication(success);
  });
}

bool SocialManager::SignInWithAccount(const GameServicesAccount& account, std::string* error) {
  if (!_client->SetAccount(account, error)) return false;
  // An attempt with the account stored before would answer for the wrong one.
  if (_isSigningIn) ForgetCloudTraffic();
  SignIn();
  return true;
}

void SocialManager::OnAuthentication(bool success) {
  _isSigningIn = false;
  SavedGame* savedGame = GetSavedGame();
  if (savedGame && savedGame->signInToSocialServices != success) {
    savedGame->signInToSocialServices = success;
    // Signed in by hand after declining: this already writes the device's progress to the cloud, before
    // the read below brings the cloud's in.
    savedGame->Save();
  }
  onAuthentication.Invoke(success);
  if (!success) return;
  ReportPendingAchievements();
  if (_screens) _screens->SocialServicesSignedIn();
  // The cloud copy is merged in, and the union goes back up, so the cloud holds what this device earned
  // before it signed in.
  StartCloudRead([this] { SaveGameToCloud(); });
}

void SocialManager::SignOut() {
  _client->SignOut();
  ForgetCloudTraffic();
  if (SavedGame* savedGame = GetSavedGame()) {
    savedGame->signInToSocialServices = false;
    savedGame->Save();
  }
  if (_screens) _screens->SocialServicesSignedOut();
}

void SocialManager::OnSignedOutByProvider() {
  ForgetCloudTraffic();
  if (SavedGame* savedGame = GetSavedGame()) {
    savedGame->signInToSocialServices = false;
    savedGame->Save();
  }
  if (_screens) _screens->SocialServicesSignedOut();
}

void SocialManager::ForgetCloudTraffic() {
  _traffic = std::make_shared<int>(0);
  _isSigningIn = false;
  _isCloudWriteRunning = false;
  _isCloudWriteRequested = false;
  _hasRetriedConflict = false;
}

bool SocialManager::IsSignedIn() const {
  return _client->IsAuthenticated();
}

void SocialManager::ShowAchievements() {
  if (_screens) _screens->ShowAchievementsView();
  if (IsSignedIn()) StartCheckForSignOut();
}

void SocialManager::StartCheckForSignOut() {
  if (_hasSignOutCheck) StopRoutine(_signOutCheckWorker);
  _hasSignOutCheck = true;
  _signOutCheckWorker = StartRoutine(CheckForSignOut());
}

engine::time::Routine SocialManager::CheckForSignOut() {
  co_await engine::time::WaitRealSeconds{SIGN_OUT_CHECK_DELAY};
  _hasSignOutCheck = false;
  if (IsSignedIn()) co_return;
  SavedGame* savedGame = GetSavedGame();
  if (!savedGame || !savedGame->signInToSocialServices) co_return;
  savedGame->signInToSocialServices = false;
  savedGame->Save();
  if (_screens) _screens->SocialServicesSignedOut();
}

void SocialManager::ReportAchievement(Achievement achievement) {
  const int index = static_cast<int>(achievement);
  SavedGame* savedGame = GetSavedGame();
  if (!savedGame || index < 0 || index >= ACHIEVEMENTS_COUNT) return;
  std::vector<AchievementData>& data = savedGame->achievementsData;
  if (static_cast<int>(data.size()) <= index) data.resize(static_cast<std::size_t>(index) + 1);
  if (data[static_cast<std::size_t>(index)].isUnlocked) return;
  data[static_cast<std::size_t>(index)].isUnlocked = true;
  data[static_cast<std::size_t>(index)].isPending = true;
  savedGame->Save();
  if (!IsSignedIn()) return;
  std::weak_ptr<int> traffic = _traffic;
  _client->ReportAchievementProgress(
      GetAchievementId(achievement), 100.0, [this, traffic, index](bool success) {
        if (traffic.expired()) return;
        SavedGame* saved = GetSavedGame();
        if (!saved || static_cast<int>(saved->achievementsData.size()) <= index) return;
        saved->achievementsData[static_cast<std::size_t>(index)].isPending = !success;
        saved->Save();
      });
}

void SocialManager::ReportPendingAchievements() {
  SavedGame* savedGame = GetSavedGame();
  if (!savedGame) return;
  // One record for this pass's reports: once the last one has answered, the confirmations are saved,
  // so a confirmed report is not sent again after the next start.
  struct Pass {
    int outstanding = 0;
    bool anyConfirmed = false;
  };
  auto pass = std::make_shared<Pass>();
  std::weak_ptr<int> traffic = _traffic;
  const std::vector<AchievementData>& data = savedGame->achievementsData;
  for (int index = 0; index < static_cast<int>(data.size()) && index < ACHIEVEMENTS_COUNT; ++index) {
    if (!data[static_cast<std::size_t>(index)].isPending) continue;
    ++pass->outstanding;
    _client->ReportAchievementProgress(
        GetAchievementId(static_cast<Achievement>(index)), 100.0, [this, traffic, index, pass](bool success) {
          if (traffic.expired()) return;
          SavedGame* saved = GetSavedGame();
          if (!saved) return;
          if (success && static_cast<int>(saved->achievementsData.size()) > index) {
            saved->achievementsData[static_cast<std::size_t>(index)].isPending = false;
            pass->anyConfirmed = true;
          }
          if (--pass->outstanding == 0 && pass->anyConfirmed) saved->Save();
        });
  }
}

void SocialManager::OnApplicationResumed() {
  LoadGameFromCloud();
}

void SocialManager::SaveGameToCloud() {
  if (!IsSignedIn()) return;
  if (_isCloudWriteRunning) {
    _isCloudWriteRequested = true;
    return;
  }
  StartCloudWrite();
}

void SocialManager::StartCloudWrite() {
  _isCloudWriteRunning = true;
  std::weak_ptr<int> traffic = _traffic;
  _client->OpenSavedGame(SAVE_FILE_NAME, [this, traffic](SavedGameStatus status,
                                                         std::shared_ptr<const CloudSavedGameHandle> handle) {
    if (traffic.expired()) return;
    SavedGame* savedGame = GetSavedGame();
    if (status != SavedGameStatus::Success || !savedGame) {
      OnCloudWriteFinished(status);
      return;
    }
    // What other devices stored is folded in first (keeping this device's face), so a write never takes
    // away progress the cloud had; then the record as it is now, with every save made meanwhile.
    if (handle && handle->exists) savedGame->MergeCloudSavedGameData(handle->data, CloudFace::Keep);
    _client->CommitUpdate(handle, savedGame->GetCloudSavedGameData(),
                          [this, traffic](SavedGameStatus written) {
                            if (traffic.expired()) return;
                            OnCloudWriteFinished(written);
                          });
  });
}

void SocialManager::OnCloudWriteFinished(SavedGameStatus status) {
  _isCloudWriteRunning = false;
  if (status == SavedGameStatus::Conflict && !_hasRetriedConflict) {
    // Another device stored its copy first, and that copy stays. The write starts over from it: merged
    // with what this device earned and written once more, so the cloud ends with both devices' progress.
    _hasRetriedConflict = true;
    StartCloudWrite();
    return;
  }
  if (status == SavedGameStatus::Success) _hasRetriedConflict = false;
  if (_isCloudWriteRequested) {
    _isCloudWriteRequested = false;
    StartCloudWrite();
  }
}

void SocialManager::LoadGameFromCloud() {
  if (!IsSignedIn()) return;
  StartCloudRead(nullptr);
}

void SocialManager::StartCloudRead(std::function<void()> then) {
  std::weak_ptr<int> traffic = _traffic;
  auto finish = [traffic, then] {
    if (!traffic.expired() && then) then();
  };
  _client->OpenSavedGame(SAVE_FILE_NAME, [this, traffic, finish](
                                             SavedGameStatus status,
                                             std::shared_ptr<const CloudSavedGameHandle> handle) {
    if (traffic.expired()) return;
    if (status != SavedGameStatus::Success || !handle || !handle->exists) {
      finish();
      return;
    }
    _client->ReadData(handle, [this, traffic, finish](SavedGameStatus read, std::vector<std::uint8_t> data) {
      if (traffic.expired()) return;
      SavedGame* savedGame = GetSavedGame();
      // Data that holds no record changes nothing (MergeCloudSavedGameData checks).
      if (read == SavedGameStatus::Success && savedGame) savedGame->MergeCloudSavedGameData(std::move(data));
      finish();
    });
  });
}

}  // namespace game::persistence
