/*
 * Runs HTTP requests on one background thread through curl's multi interface and hands the answers
 * back on whichever thread calls DeliverCompleted. Send puts a Transfer in the incoming queue, Run
 * starts it and moves it to the finished queue once curl reports it done, and DeliverCompleted
 * empties that queue and calls the callbacks. One mutex guards both queues, and the stop flag and
 * the pending count are atomic. Destroying the client ends the thread and drops whatever was not
 * delivered, without calling its callback.
 */
#include "engine/net/curl/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine::net {
namespace {

// One request in flight: what curl writes into and what it reads from.
struct Transfer {
  HttpRequest request;
  HttpCallback done;
  HttpResponse response;
  // Curl reads this list in place instead of copying it, so it is freed only after the easy handle
  // is gone.
  curl_slist* headers = nullptr;
  CURL* easy = nullptr;
  bool tooLarge = false;
};

// Called for each piece of the body as it arrives. The limit is checked before appending, so the
// body never grows past it: with a limit of 10 and 8 bytes held, 2 more are taken but 3 are
// refused.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (transfer.response.body.size() + length > transfer.request.maxResponseBytes) {
    transfer.tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  transfer.response.body.insert(transfer.response.body.end(), data, data + length);
  return length;
}

// Called once per header line, line ending included. Any return other than the full length would
// abort the transfer, so lines of no interest return it too; a status line such as "HTTP/1.1 200
// OK" has no colon and is passed over.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  std::string line(data, length);
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return length;
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name != "etag") return length;
  std::string value = line.substr(colon + 1);
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  // Trims both ends, which also removes the trailing CR and LF. The quotes of an ETag stay part of
  // the value.
  value.erase(value.begin(), std::find_if_not(value.begin(), value.end(), isSpace));
  value.erase(std::find_if_not(value.rbegin(), value.rend(), isSpace).base(), value.end());
  transfer.response.etag = value;
  return length;
}

}  // namespace

struct CurlHttpClient::Worker {
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::deque<std::unique_ptr<Transfer>> finished;
  std::atomic<bool> stopping{false};
  // Counts requests from Send until their delivery, so finished ones still waiting in the queue
  // are included.
  std::atomic<int> pending{0};
  CURLM* multi = nullptr;
  std::thread thread;

  Worker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    // Started last, because Run uses multi at once.
    thread = std::thread([this] { Run(); });
  }

  // The order matters: the flag is set before the wakeup so the loop sees it on waking, and multi
  // is cleaned up only after the join, when Run no longer uses it.
  ~Worker() {
    stopping = true;
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void Start(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    transfer.easy = easy;
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // Without this curl would wait for the body that a HEAD answer announces but does not carry.
    if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // Only web addresses, and a redirect is an answer of its own, never followed: a server must not
    // send our password on to another host.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Seconds become whole milliseconds, 2.5 giving 2500. The same limit covers connecting and the
    // entire transfer.
    const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    if (!request.body.empty() || request.method == "PUT") {
      // Curl keeps this pointer without copying the bytes, so the body must stay unchanged in the
      // Transfer until the request ends. The method set above still names the request.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(request.body.data()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (!request.user.empty()) {
      curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
      curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
      curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
    }
    // curl adds "Expect: 100-continue" to larger bodies; servers that ignore it cost a second's wait.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    for (const auto& [name, value] : request.headers) {
      transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_multi_add_handle(multi, easy);
  }

  // Status 0 marks a request that failed in transport, and its partial body is dropped. An HTTP
  // error such as 404 is CURLE_OK here and keeps its status and body.
  void Finish(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK) {
      transfer.response.status = static_cast<int>(status);
    } else {
      transfer.response.status = 0;
      transfer.response.body.clear();
      transfer.response.error =
          transfer.tooLarge
              ? "the answer is larger than " + std::to_string(transfer.request.maxResponseBytes) + " bytes"
              : curl_easy_strerror(result);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    curl_slist_free_all(transfer.headers);
    transfer.headers = nullptr;
    // The password is not kept past the request.
    std::fill(transfer.request.password.begin(), transfer.request.password.end(), '\0');
  }

  void Run() {
    std::deque<std::unique_ptr<Transfer>> running;
    while (!stopping) {
      {
        std::lock_guard lock(mutex);
        while (!incoming.empty()) {
          running.push_back(std::move(incoming.front()));
          incoming.pop_front();
          // Curl is given the Transfer's address; it lives on the heap, so the address holds while
          // the deques move its owner around.
          Start(*running.back());
        }
      }
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because message is no longer valid once Finish removes the
        // handle.
        Finish(*transfer, message->data.result);
        auto it = std::find_if(running.begin(), running.end(),
                               [transfer](const auto& owned) { return owned.get() == transfer; });
        std::lock_guard lock(mutex);
        finished.push_back(std::move(*it));
        running.erase(it);
      }
      // Sleeps until there is network activity, a wakeup from Send or the destructor, or 100 ms
      // have passed.
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Requests still running at shutdown are released here without reaching the finished queue.
    for (auto& transfer : running) {
      curl_multi_remove_handle(multi, transfer->easy);
      curl_easy_cleanup(transfer->easy);
      curl_slist_free_all(transfer->headers);
    }
  }
};

CurlHttpClient::CurlHttpClient() : _worker(std::make_unique<Worker>()) {}

// Defaulted here, where Worker is a complete type. It waits for the thread to end.
CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  ++_worker->pending;
  {
    std::lock_guard lock(_worker->mutex);
    _worker->incoming.push_back(std::move(transfer));
  }
  // Cuts the worker's poll short so the request starts without waiting out the interval.
  curl_multi_wakeup(_worker->multi);
}

void CurlHttpClient::DeliverCompleted() {
  std::deque<std::unique_ptr<Transfer>> ready;
  {
    std::lock_guard lock(_worker->mutex);
    // Taking the whole queue at once lets the callbacks run without the lock, so a callback may
    // call Send without deadlocking.
    ready.swap(_worker->finished);
  }
  for (auto& transfer : ready) {
    // Lowered before the callback, which therefore no longer finds its own request in the count.
    --_worker->pending;
    if (transfer->done) transfer->done(std::move(transfer->response));
  }
}

int CurlHttpClient::GetPendingCount() const {
  return _worker->pending;
}

}  // namespace engine::net
