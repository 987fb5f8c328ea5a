// What the game asks of a game-services provider: signing the player in and out, taking achievement
// reports, and keeping one saved game in the cloud that is opened, read and committed by name. Every
// callback runs later, from Poll() on the frame loop, never inside the call that started it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/game_services_account.h"

namespace game::persistence {

// Why the last sign-in failed, so the sign-in dialog can tell the player what to change.
enum class SignInProblem {
  None,
  // No complete account was given.
  NoAccount,
  // The address is no https address (plain http goes to this machine only).
  BadAddress,
  // The server refused the user name and password.
  WrongPassword,
  // No answer in time: a wrong address, no connection, a server that is down or sends us elsewhere.
  Unreachable,
  // The server answered, but would not give the game its folder.
  ServerRefused,
};

enum class SavedGameStatus : int32_t {
  Success = 1,
  // The provider could not be reached, or answered nothing usable in time.
  NetworkError = -1,
  // Another device wrote the saved game since it was opened; the version stored first is kept.
  Conflict = -2,
  // The provider refused: not signed in, no rights, or data too large to be a saved game.
  Refused = -3,
};

// An opened cloud saved game: what was stored when it was opened, and how to tell whether another device
// has written it since.
struct CloudSavedGameHandle {
  std::string name;
  bool exists = false;
  std::string version;
  std::vector<std::uint8_t> data;
};

class IGameServicesClient {
 public:
  using BoolCallback = std::function<void(bool)>;
  using OpenCallback = std::function<void(SavedGameStatus, std::shared_ptr<const CloudSavedGameHandle>)>;
  using StatusCallback = std::function<void(SavedGameStatus)>;
  using DataCallback = std::function<void(SavedGameStatus, std::vector<std::uint8_t>)>;

  virtual ~IGameServicesClient() = default;

  // Whether the player has told the game which account to use; without one there is nothing to sign in
  // to, and an attempt is no refusal.
  virtual bool HasAccount() const = 0;
  // Whether the player can give this provider an account (the sign-in dialog); a game without a network
  // cannot.
  virtual bool TakesAccounts() const { return false; }
  // The account as stored on this device (the password empty after a sign-out).
  virtual std::optional<GameServicesAccount> GetAccount() const { return std::nullopt; }
  // Stores the account for the next sign-in; false, with the reason, when it is unusable.
  virtual bool SetAccount(const GameServicesAccount& account, std::string* error = nullptr) {
    (void)account;
    if (error) *error = "this game has no network to reach a cloud through";
    return false;
  }
  // Why the last sign-in failed (None after a success or before any attempt).
  virtual SignInProblem GetSignInProblem() const { return SignInProblem::None; }
  virtual void Authenticate(BoolCallback done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  // True once accepted (also when the provider had it already).
  virtual void ReportAchievementProgress(std::string_view id, double percent, BoolCallback done) = 0;
  // Reads from the provider, never from a copy kept on the device.
  virtual void OpenSavedGame(std::string_view name, OpenCallback done) = 0;
  virtual void CommitUpdate(std::shared_ptr<const CloudSavedGameHandle> handle,
                            std::vector<std::uint8_t> data, StatusCallback done) = 0;
  virtual void ReadData(std::shared_ptr<const CloudSavedGameHandle> handle, DataCallback done) = 0;

  // Runs the callbacks of what has finished; called once a frame.
  virtual void Poll() = 0;
  // Requests under way whose callbacks have not run yet.
  virtual int GetPendingCount() const = 0;
  // Set by the game services manager: the provider found the player signed out on its own (the password
  // was changed or revoked elsewhere).
  std::function<void()> onSignedOutByProvider;
};

}  // namespace game::persistence
