/*
 * Checks a cloud account before use and keeps it on the device as a JSON object, encoded the same
 * way as the saved game. Loading does not check: Load hands back whatever strings the file holds,
 * even without a password, and CheckAccount or IsComplete tells whether they will do.
 */
#include "game/persistence/game_services_account.h"

#include "engine/net/url.h"
#include "game/persistence/save_file.h"

namespace game::persistence {

// Stops at the first problem, address before user name before password, so an entirely empty
// account gives "no server address".
std::optional<std::string> CheckAccount(const GameServicesAccount& account) {
  if (account.server.empty()) return "no server address";
  std::string error;
  std::optional<engine::net::Url> url = engine::net::ParseUrl(account.server, &error);
  if (!url) return "server address '" + account.server + "': " + error;
  if (!engine::net::IsSafeForCredentials(*url))
    return "server address '" + account.server + "': only https keeps the password safe on the way";
  if (account.user.empty()) return "no user name";
  if (account.password.empty()) return "no app password";
  return std::nullopt;
}

std::optional<GameServicesAccount> GameServicesAccountStore::Load() const {
  if (!_storage.Exists(ACCOUNT_FILE_PATH)) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = _storage.ReadAll(ACCOUNT_FILE_PATH);
  if (!bytes) return std::nullopt;
  std::optional<engine::json::Json> json = DecodeRecord(std::move(*bytes));
  if (!json) return std::nullopt;
  GameServicesAccount account;
  const auto read = [&json](const char* key, std::string& field) {
    auto it = json->find(key);
    // A missing key or a value that is no string leaves the field empty: {"server": 5, "user":
    // "ann"} loads as an account with just a user name.
    if (it != json->end() && it->is_string()) field = it->get<std::string>();
  };
  read("server", account.server);
  read("user", account.user);
  read("password", account.password);
  return account;
}

bool GameServicesAccountStore::Store(const GameServicesAccount& account) {
  engine::json::Json json = engine::json::Json::object();
  json["server"] = account.server;
  json["user"] = account.user;
  json["password"] = account.password;
  // FolderStorage writes through a mkstemp file, so the file is the player's alone (mode 0600).
  return _storage.WriteAll(ACCOUNT_FILE_PATH, EncodeRecord(json));
}

void GameServicesAccountStore::ForgetPassword() {
  std::optional<GameServicesAccount> account = Load();
  if (!account) return;
  // The file stays, with an empty password in it, so Load still finds the account but IsComplete
  // is false.
  account->password.clear();
  Store(*account);
}

}  // namespace game::persistence
