/*
 * Keeps achievements and the cloud saved game as files in a folder on a WebDAV server. Signing in
 * loads the stored account, checks or makes the folders and only then opens the way for the other
 * requests. A saved game is opened first, which fetches its bytes and version, and committed with
 * that version, so a copy written in between is noticed. Every request goes through one sending
 * method that ties its answer to the current session; signing in, signing out or losing the
 * account starts a new session and drops older answers. Callbacks queued locally wait for Poll,
 * which must be called regularly.
 */
#include "game/persistence/webdav_game_services_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"

namespace game::persistence {
namespace {

constexpr int HTTP_MULTI_STATUS = 207;
constexpr int HTTP_UNAUTHORIZED = 401;
constexpr int HTTP_FORBIDDEN = 403;
constexpr int HTTP_NOT_FOUND = 404;
constexpr int HTTP_NOT_ALLOWED = 405;
// The answer when an If-None-Match or If-Match condition does not hold. For an achievement report
// it counts as accepted, for the saved game it is a conflict.
constexpr int HTTP_PRECONDITION_FAILED = 412;

// Lets a server address be given with or without its final slash: "dav" becomes "dav/", "dav/"
// stays, and an empty path becomes "/".
std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// What a failed sign-in's answer tells the player.
SignInProblem ProblemOf(const engine::net::HttpResponse& response) {
  // This result also makes FinishAuthentication drop the stored password, so other failures must
  // not end up here. A 302 or no answer gives Unreachable, a 500 gives ServerRefused.
  if (response.status == HTTP_UNAUTHORIZED || response.status == HTTP_FORBIDDEN)
    return SignInProblem::WrongPassword;
  // A redirect is never followed: the server is not reached where the player said it is.
  if (response.status == 0 || (response.status >= 300 && response.status < 400))
    return SignInProblem::Unreachable;
  return SignInProblem::ServerRefused;
}

void LogAnswer(std::string_view what, const engine::net::HttpResponse& response) {
  // Status 0 stands for no HTTP answer at all, so the transport's own error text is logged instead
  // of a number.
  if (response.status == 0) {
    engine::LogWarning("game services: " + std::string(what) + ": " + response.error);
  } else {
    engine::LogWarning("game services: " + std::string(what) + ": the server answered " +
                       std::to_string(response.status));
  }
}

}  // namespace

WebDavGameServicesClient::WebDavGameServicesClient(engine::net::HttpClient& http,
                                                   engine::storage::Storage& storage)
    : _http(http), _accounts(storage) {}

WebDavGameServicesClient::~WebDavGameServicesClient() {
  *_alive = false;
}

// Only the store changes here. Requests go on using _account until Authenticate loads the new one.
bool WebDavGameServicesClient::SetAccount(const GameServicesAccount& account, std::string* error) {
  if (std::optional<std::string> problem = CheckAccount(account)) {
    if (error) *error = *problem;
    return false;
  }
  return _accounts.Store(account);
}

// Asks the store rather than _account, so it can answer before the first sign-in.
bool WebDavGameServicesClient::HasAccount() const {
  std::optional<GameServicesAccount> account = _accounts.Load();
  return account && account->IsComplete();
}

// Takes the address and login from _account, so Authenticate must fill that in first. An empty
// path addresses the game's folder itself.
engine::net::HttpRequest WebDavGameServicesClient::MakeRequest(const char* method,
                                                               const std::string& path) const {
  engine::net::HttpRequest request;
  request.method = method;
  request.url = WithSlash(_account.server) + GAME_FOLDER + path;
  request.user = _account.user;
  request.password = _account.password;
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

void WebDavGameServicesClient::Send(engine::net::HttpRequest request, engine::net::HttpCallback done) {
  std::weak_ptr<bool> alive = _alive;
  const int session = _session;
  _http.Send(std::move(request),
             [this, alive, session, done = std::move(done)](engine::net::HttpResponse response) {
               // The alive test comes first, since _session may not be read once the client is
               // gone. A dropped answer never reaches done, so callers cannot count on a callback
               // after the session changes.
               if (alive.expired() || session != _session) return;
               done(std::move(response));
             });
}

// Only 401 ends the session; a 403 is left to the caller as an ordinary refusal. On false the
// caller must return without calling its own done, as onSignedOutByProvider has taken its place.
bool WebDavGameServicesClient::CheckStillSignedIn(const engine::net::HttpResponse& response) {
  if (response.status != HTTP_UNAUTHORIZED || !_isAuthenticated) return true;
  engine::LogWarning("game services: the server no longer takes the account; signed out");
  _isAuthenticated = false;
  // Other requests under way would probably fail the same way; the new number drops their answers,
  // so the sign-out is announced once.
  ++_session;
  if (onSignedOutByProvider) onSignedOutByProvider();
  return false;
}

void WebDavGameServicesClient::Authenticate(BoolCallback done) {
  // Raised before anything is sent, so answers to an earlier attempt cannot finish this one.
  ++_session;
  _isAuthenticated = false;
  std::optional<GameServicesAccount> account = _accounts.Load();
  if (!account || !account->IsComplete() || CheckAccount(*account)) {
    const bool complete = account && account->IsComplete();
    if (complete) engine::LogWarning("game services: " + *CheckAccount(*account));
    _signInProblem = complete ? SignInProblem::BadAddress : SignInProblem::NoAccount;
    // Queued rather than called at once, so the result arrives from Poll after this method has
    // returned.
    _deferred.push_back([done] { done(false); });
    return;
  }
  _account = *account;
  engine::net::HttpRequest request = MakeRequest("PROPFIND", "");
  // Depth 0 asks about the folder itself and not its contents, which is enough to test both the
  // login and whether the folder exists.
  request.headers = {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}};
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/>"
      "</d:prop></d:propfind>";
  request.body.assign(body.begin(), body.end());
  Send(std::move(request), [this, done](engine::net::HttpResponse response) {
    if (response.status == HTTP_MULTI_STATUS) {
      MakeAchievementsFolder(done);
    } else if (response.status == HTTP_NOT_FOUND) {
      // A first sign-in: the game's folder is made, then its achievements folder.
      Send(MakeRequest("MKCOL", ""), [this, done](engine::net::HttpResponse made) {
        // The folder may have appeared since the 404, for instance made by another device, so 405
        // is no failure.
        if (!made.IsSuccess() && made.status != HTTP_NOT_ALLOWED) {
          LogAnswer("making the game's folder", made);
          FinishAuthentication(ProblemOf(made), done);
          return;
        }
        MakeAchievementsFolder(done);
      });
    } else {
      LogAnswer("signing in", response);
      FinishAuthentication(ProblemOf(response), done);
    }
  });
}

// The last step of signing in. It runs after the game's folder is known to exist, because MKCOL
// does not create missing parents.
void WebDavGameServicesClient::MakeAchievementsFolder(BoolCallback done) {
  // 405 means it is there already.
  Send(MakeRequest("MKCOL", ACHIEVEMENTS_FOLDER), [this, done](engine::net::HttpResponse response) {
    const bool made = response.IsSuccess() || response.status == HTTP_NOT_ALLOWED;
    if (!made) LogAnswer("making the achievements folder", response);
    FinishAuthentication(made ? SignInProblem::None : ProblemOf(response), done);
  });
}

void WebDavGameServicesClient::FinishAuthentication(SignInProblem problem, const BoolCallback& done) {
  const bool success = problem == SignInProblem::None;
  // Set before done runs, because the callback may send requests at once, as SocialManager does
  // with pending achievements, and they are refused while this is false.
  _isAuthenticated = success;
  _signInProblem = problem;
  if (!success) ++_session;
  // A password the server refused is not kept on the device.
  if (problem == SignInProblem::WrongPassword) _accounts.ForgetPassword();
  done(success);
}

// No callback runs for requests under way, so whoever waits for them must reset its own state, as
// SocialManager does in ForgetCloudTraffic.
void WebDavGameServicesClient::SignOut() {
  _isAuthenticated = false;
  ++_session;
  _account = GameServicesAccount{};
  _accounts.ForgetPassword();
}

void WebDavGameServicesClient::ReportAchievementProgress(std::string_view id, double percent,
                                                         BoolCallback done) {
  if (!_isAuthenticated) {
    _deferred.push_back([done] { done(false); });
    return;
  }
  engine::net::HttpRequest request =
      MakeRequest("PUT", std::string(ACHIEVEMENTS_FOLDER) + std::string(id) + ".json");
  // A report is written once: a second device finding the file there counts as accepted.
  request.headers = {{"If-None-Match", "*"}, {"Content-Type", "application/json"}};
  engine::json::Json report = engine::json::Json::object();
  report["achievement"] = id;
  report["percentComplete"] = percent;
  const std::string text = report.dump();
  request.body.assign(text.begin(), text.end());
  Send(std::move(request), [this, done](engine::net::HttpResponse response) {
    if (!CheckStillSignedIn(response)) return;
    // If a report was stored but its answer got lost, sending it again gives 412, and the
    // achievement still ends up confirmed.
    const bool accepted = response.IsSuccess() || response.status == HTTP_PRECONDITION_FAILED;
    if (!accepted) LogAnswer("reporting an achievement", response);
    done(accepted);
  });
}

void WebDavGameServicesClient::OpenSavedGame(std::string_view name, OpenCallback done) {
  if (!_isAuthenticated) {
    _deferred.push_back([done] { done(SavedGameStatus::Refused, nullptr); });
    return;
  }
  engine::net::HttpRequest request = MakeRequest("GET", std::string(name));
  // From the server itself, never a copy kept on the way.
  request.headers = {{"Cache-Control", "no-cache"}};
  request.maxResponseBytes = MAX_SAVED_GAME_BYTES;
  // The name is copied into a string because the view's text may be gone when the answer comes.
  Send(std::move(request), [this, done, name = std::string(name)](engine::net::HttpResponse response) {
    if (!CheckStillSignedIn(response)) return;
    auto handle = std::make_shared<CloudSavedGameHandle>();
    handle->name = name;
    if (response.status == HTTP_NOT_FOUND) {
      // No file yet is a success with exists still false, which tells CommitUpdate to create it.
      done(SavedGameStatus::Success, handle);
      return;
    }
    if (response.status != 200) {
      LogAnswer("reading the cloud saved game", response);
      done(response.status == 0 ? SavedGameStatus::NetworkError : SavedGameStatus::Refused, nullptr);
      return;
    }
    handle->exists = true;
    // Kept so that CommitUpdate can replace exactly this version and no later one.
    handle->version = response.etag;
    handle->data = std::move(response.body);
    done(SavedGameStatus::Success, handle);
  });
}

void WebDavGameServicesClient::CommitUpdate(std::shared_ptr<const CloudSavedGameHandle> handle,
                                            std::vector<std::uint8_t> data, StatusCallback done) {
  if (!_isAuthenticated || !handle) {
    _deferred.push_back([done] { done(SavedGameStatus::Refused); });
    return;
  }
  engine::net::HttpRequest request = MakeRequest("PUT", handle->name);
  request.headers = {{"Content-Type", "application/octet-stream"}};
  // With no file seen, the write succeeds only if there is still none. Otherwise the version must
  // match: if this device opened "v1" and another has since stored "v2", the server answers 412
  // and the caller gets Conflict, to open and merge again.
  if (!handle->exists) {
    request.headers.emplace_back("If-None-Match", "*");
  } else if (!handle->version.empty()) {
    request.headers.emplace_back("If-Match", handle->version);
  } else {
    // A server without versions cannot tell a conflict; the write goes ahead unguarded.
    engine::LogWarning("game services: the server gives the saved game no ETag");
  }
  request.body = std::move(data);
  Send(std::move(request), [this, done](engine::net::HttpResponse response) {
    if (!CheckStillSignedIn(response)) return;
    if (response.IsSuccess()) {
      done(SavedGameStatus::Success);
    } else if (response.status == HTTP_PRECONDITION_FAILED) {
      done(SavedGameStatus::Conflict);
    } else {
      LogAnswer("writing the cloud saved game", response);
      done(response.status == 0 ? SavedGameStatus::NetworkError : SavedGameStatus::Refused);
    }
  });
}

void WebDavGameServicesClient::ReadData(std::shared_ptr<const CloudSavedGameHandle> handle,
                                        DataCallback done) {
  // The opening read brought the bytes already.
  _deferred.push_back([handle, done] {
    if (!handle) {
      done(SavedGameStatus::Refused, {});
      return;
    }
    // The queued callback holds the handle, so the bytes last until then. They are copied, leaving
    // the handle usable for a later commit.
    done(SavedGameStatus::Success, handle->data);
  });
}

void WebDavGameServicesClient::Poll() {
  // Answers go first, so a ReadData called from an opened saved game is served in this same Poll.
  _http.DeliverCompleted();
  // The queue is moved out because a callback may add to it, which would upset the loop; what is
  // added then waits for the next Poll.
  std::vector<std::function<void()>> deferred = std::move(_deferred);
  _deferred.clear();
  for (auto& callback : deferred) callback();
}

int WebDavGameServicesClient::GetPendingCount() const {
  // Callbacks Poll has already taken out of the queue are no longer counted, even those still to
  // run.
  return _http.GetPendingCount() + static_cast<int>(_deferred.size());
}

}  // namespace game::persistence
