// The desktop's HttpClient over libcurl: one worker thread drives every request at once (curl's multi
// interface), so a slow or silent server never holds up the frame loop; finished requests wait in a
// queue until the game collects them with DeliverCompleted().
#pragma once

#include <memory>

#include "engine/net/http_client.h"

namespace engine::net {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  // Stops the worker; requests still running are dropped and their callbacks never run.
  ~CurlHttpClient() override;

  void Send(HttpRequest request, HttpCallback done) override;
  void DeliverCompleted() override;
  int GetPendingCount() const override;

 private:
  struct Worker;
  std::unique_ptr<Worker> _worker;
};

}  // namespace engine::net
