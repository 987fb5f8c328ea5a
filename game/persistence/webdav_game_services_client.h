// Game services on the player's own WebDAV folder (Nextcloud, ownCloud or any WebDAV server). Signing in
// checks the account with a PROPFIND of the game's folder "Zimbor/" (made with MKCOL when missing); the
// saved game is a file there, read with GET and written with a conditional PUT (If-Match on the version
// read, If-None-Match: * for the first write), so of two conflicting writes the one stored first stays;
// each achievement is a small file of its own under "Zimbor/achievements/", so devices never overwrite
// each other's reports.
#pragma once

#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "game/persistence/game_services_account.h"
#include "game/persistence/game_services_client.h"

namespace game::persistence {

class WebDavGameServicesClient : public IGameServicesClient {
 public:
  static constexpr const char* GAME_FOLDER = "Zimbor/";
  static constexpr const char* ACHIEVEMENTS_FOLDER = "achievements/";
  // A saved game is a few kilobytes; anything past this is not one of ours.
  static constexpr std::size_t MAX_SAVED_GAME_BYTES = 256 * 1024;

  // Both must outlive the client; the account is kept in `storage` beside the saved game.
  WebDavGameServicesClient(engine::net::HttpClient& http, engine::storage::Storage& storage);
  ~WebDavGameServicesClient() override;

  // Stores the account for the next sign-in (false, with the reason, when it is unusable).
  bool SetAccount(const GameServicesAccount& account, std::string* error = nullptr) override;
  std::optional<GameServicesAccount> GetAccount() const override { return _accounts.Load(); }
  bool TakesAccounts() const override { return true; }
  SignInProblem GetSignInProblem() const override { return _signInProblem; }

  bool HasAccount() const override;
  void Authenticate(BoolCallback done) override;
  bool IsAuthenticated() const override { return _isAuthenticated; }
  void SignOut() override;
  void ReportAchievementProgress(std::string_view id, double percent, BoolCallback done) override;
  void OpenSavedGame(std::string_view name, OpenCallback done) override;
  void CommitUpdate(std::shared_ptr<const CloudSavedGameHandle> handle, std::vector<std::uint8_t> data,
                    StatusCallback done) override;
  void ReadData(std::shared_ptr<const CloudSavedGameHandle> handle, DataCallback done) override;
  void Poll() override;
  int GetPendingCount() const override;

  // How long one request may take; a few seconds, shorter in tests.
  double timeoutSeconds = 8.0;

 private:
  engine::net::HttpRequest MakeRequest(const char* method, const std::string& path) const;
  // Sends the request; the callback runs only while this client lives and the sign-in it was sent
  // under still holds.
  void Send(engine::net::HttpRequest request, engine::net::HttpCallback done);
  // A request was refused for the account: the player is signed out.
  bool CheckStillSignedIn(const engine::net::HttpResponse& response);
  void FinishAuthentication(SignInProblem problem, const BoolCallback& done);
  void MakeAchievementsFolder(BoolCallback done);

  engine::net::HttpClient& _http;
  GameServicesAccountStore _accounts;
  // The account of the sign-in under way or done, read from the store when it started.
  GameServicesAccount _account;
  bool _isAuthenticated = false;
  SignInProblem _signInProblem = SignInProblem::None;
  // Changes with every sign-in and sign-out, so an answer to a request of an earlier one is dropped.
  int _session = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::vector<std::function<void()>> _deferred;
};

}  // namespace game::persistence
