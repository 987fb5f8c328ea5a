// The browser's HttpClient over fetch(): the browser sends each request on its own (never following a
// redirect, never with the page's cookies, with a deadline and a cap on what is read back), and the
// answers wait in a queue until the game collects them with DeliverCompleted() on its frame, so no
// callback ever runs in the middle of one.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace engine::net::web {

class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient();
  // Answers still on their way are dropped.
  ~FetchHttpClient() override;

  void Send(HttpRequest request, HttpCallback done) override;
  void DeliverCompleted() override;
  int GetPendingCount() const override { return static_cast<int>(_waiting.size() + _finished.size()); }

  // Called from the page's script when fetch() has finished a request.
  void OnFinished(int id, int status, std::string etag, std::vector<std::uint8_t> body, std::string error);

 private:
  struct Waiting {
    HttpCallback done;
  };
  std::map<int, Waiting> _waiting;
  std::vector<std::pair<HttpCallback, HttpResponse>> _finished;
  int _clientId = 0;
};

}  // namespace engine::net::web
