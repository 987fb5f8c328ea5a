// The provider of a game that has no network to speak through (the headless tools and tests): there is
// never an account, so nobody is ever signed in and the game plays on its device alone.
#pragma once

#include "game/persistence/game_services_client.h"

namespace game::persistence {

class OfflineGameServicesClient : public IGameServicesClient {
 public:
  bool HasAccount() const override { return false; }
  void Authenticate(BoolCallback done) override { _failed.push_back(std::move(done)); }
  bool IsAuthenticated() const override { return false; }
  void SignOut() override {}
  void ReportAchievementProgress(std::string_view, double, BoolCallback done) override {
    _failed.push_back(std::move(done));
  }
  void OpenSavedGame(std::string_view, OpenCallback done) override {
    _refused.push_back([done] { done(SavedGameStatus::Refused, nullptr); });
  }
  void CommitUpdate(std::shared_ptr<const CloudSavedGameHandle>, std::vector<std::uint8_t>,
                    StatusCallback done) override {
    _refused.push_back([done] { done(SavedGameStatus::Refused); });
  }
  void ReadData(std::shared_ptr<const CloudSavedGameHandle>, DataCallback done) override {
    _refused.push_back([done] { done(SavedGameStatus::Refused, {}); });
  }
  void Poll() override {
    auto failed = std::move(_failed);
    auto refused = std::move(_refused);
    _failed.clear();
    _refused.clear();
    for (auto& callback : failed) callback(false);
    for (auto& callback : refused) callback();
  }
  int GetPendingCount() const override { return static_cast<int>(_failed.size() + _refused.size()); }

 private:
  std::vector<BoolCallback> _failed;
  std::vector<std::function<void()>> _refused;
};

}  // namespace game::persistence
