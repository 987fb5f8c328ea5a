// The player's game-services account on this device: the WebDAV address, the user name and the app
// password. It is kept in its own scrambled file beside the save ("/account.dat", readable by the player
// alone on the desktop, in IndexedDB on the web), never in the saved game or the cloud copy, and signing
// out forgets the password.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/storage.h"

namespace game::persistence {

struct GameServicesAccount {
  // The WebDAV folder the game keeps its own folder in, such as
  // https://cloud.example.org/remote.php/dav/files/alice/
  std::string server;
  std::string user;
  // Empty once signed out.
  std::string password;

  bool IsComplete() const { return !server.empty() && !user.empty() && !password.empty(); }
};

// Why the account cannot be used, in words for the player, or nothing when it can: the address must be
// https (plain http only to this machine), and no field may be empty.
std::optional<std::string> CheckAccount(const GameServicesAccount& account);

class GameServicesAccountStore {
 public:
  static constexpr std::string_view ACCOUNT_FILE_PATH = "/account.dat";

  explicit GameServicesAccountStore(engine::storage::Storage& storage) : _storage(storage) {}

  // The stored account, or nothing when there is none or the file is unusable.
  std::optional<GameServicesAccount> Load() const;
  bool Store(const GameServicesAccount& account);
  // Keeps the address and the user name for the next sign-in; the password goes.
  void ForgetPassword();

 private:
  engine::storage::Storage& _storage;
};

}  // namespace game::persistence
