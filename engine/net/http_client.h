// Requests to web servers as the game sends them: whole bodies in and out, a deadline, a cap on what is
// read back, and never a redirect followed. A client sends on its own thread (or the browser's event
// loop) and hands every answer back only from DeliverCompleted(), which the game calls on its frame
// loop, so the game's state is only ever touched there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  // Name and value, sent as given.
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
  // Basic authentication when the user name is not empty. The password is never logged.
  std::string user;
  std::string password;
  // The whole exchange, connecting included; past it the request fails.
  double timeoutSeconds = 8.0;
  // An answer longer than this is cut off and the request fails: a server cannot make us hold more.
  std::size_t maxResponseBytes = 1 << 20;
};

struct HttpResponse {
  // The HTTP status, or 0 when no complete answer came (no connection, timeout, too large, refused).
  int status = 0;
  // Why there is no status, in words for the log.
  std::string error;
  // The ETag header as the server sent it (quotes included), empty without one.
  std::string etag;
  std::vector<std::uint8_t> body;

  bool IsSuccess() const { return status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts the request; `done` runs later, inside DeliverCompleted(), exactly once (unless the client
  // dies first). Requests run side by side.
  virtual void Send(HttpRequest request, HttpCallback done) = 0;
  // Runs the callbacks of the requests that have finished since the last call, on the caller's thread.
  virtual void DeliverCompleted() = 0;
  // Requests sent whose callbacks have not run yet.
  virtual int GetPendingCount() const = 0;
};

}  // namespace engine::net
