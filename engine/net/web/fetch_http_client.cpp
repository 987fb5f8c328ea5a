/*
 * Carries requests from the game to the browser's fetch() and the answers back. Send files the
 * callback under a fresh request id and passes plain copies of the request to the script in
 * StartFetch; the script gathers the body and calls zimbor_fetch_finished, which looks up the
 * client and queues the answer through OnFinished. DeliverCompleted then runs the queued
 * callbacks. Only numbers stand for client and request on the script's side, so an answer that
 * arrives after its client was destroyed finds no entry and is dropped.
 */
#include "engine/net/web/fetch_http_client.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/net/url.h"

namespace engine::net::web {

namespace {

// Built on first use, so a client constructed during static initialisation still finds a live map.
std::map<int, FetchHttpClient*>& Clients() {
  static std::map<int, FetchHttpClient*> clients;
  return clients;
}
int g_lastClientId = 0;
int g_lastRequestId = 0;

// clang-format off
EM_JS(void, StartFetch, (int clientId, int requestId, const char* method, const char* url,
                         const char* headersJson, const std::uint8_t* body, int bodyLength,
                         const char* user, const char* password, int timeoutMs, int maxBytes), {
  var headers = JSON.parse(UTF8ToString(headersJson));
  var userName = UTF8ToString(user);
  if (userName) {
    // Basic authentication of UTF-8 names and passwords.
    var pair = new TextEncoder().encode(userName + ":" + UTF8ToString(password));
    var text = "";
    // btoa takes only characters up to 0xFF, so each UTF-8 byte becomes one character first: "é"
    // goes in as the two characters 0xC3 and 0xA9.
    for (var i = 0; i < pair.length; i++) text += String.fromCharCode(pair[i]);
    headers["Authorization"] = "Basic " + btoa(text);
  }
  // A redirect is refused, not followed, so the password never goes to another host; the page's own
  // cookies and the browser's remembered logins stay out of it (and no login prompt opens on a 401).
  var init = {method : UTF8ToString(method), headers : headers, redirect : "error", cache : "no-store",
              credentials : "omit"};
  if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
  var controller = new AbortController();
  init.signal = controller.signal;
  var timer = setTimeout(function() { controller.abort(); }, timeoutMs);
  // Texts and bytes go over as UTF-8 in the module's memory, freed once the game has copied them.
  var toHeap = function(bytes) {
    // At least one byte is asked for, because _malloc(0) may return null, and an empty text should
    // still have a real pointer. HEAPU8 is used only after the allocation, which can grow the
    // memory and replace that view.
    var pointer = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    return pointer;
  };
  var finish = function(status, etag, bytes, error) {
    // The timer is stopped only here, once the body is complete or the request has failed, so the
    // deadline covers reading the body as well as waiting for the headers.
    clearTimeout(timer);
    var etagBytes = new TextEncoder().encode(etag || "");
    var errorBytes = new TextEncoder().encode(error || "");
    var etagPointer = toHeap(etagBytes);
    var errorPointer = toHeap(errorBytes);
    var bodyPointer = toHeap(bytes);
    // The call copies all three buffers into C++ objects before it returns, which is why they can
    // be freed right after it.
    _zimbor_fetch_finished(clientId, requestId, status, etagPointer, etagBytes.length, bodyPointer,
                           bytes.length, errorPointer, errorBytes.length);
    _free(bodyPointer);
    _free(etagPointer);
    _free(errorPointer);
  };
  fetch(UTF8ToString(url), init).then(function(response) {
    var reader = response.body ? response.body.getReader() : null;
    var parts = [];
    var length = 0;
    var pump = function() {
      if (!reader) return Promise.resolve();
      return reader.read().then(function(chunk) {
        if (chunk.done) return;
        length += chunk.value.length;
        // Counted before the chunk is stored: with a cap of 10, chunks of 6 and 5 bytes stop at
        // 11, while exactly 10 pass. The abort below also marks the signal as aborted, so the flag
        // on the error is what lets the handler tell this case from a timeout.
        if (length > maxBytes) {
          var tooLarge = new Error("the answer is larger than " + maxBytes + " bytes");
          tooLarge.zimborTooLarge = true;
          controller.abort();
          throw tooLarge;
        }
        parts.push(chunk.value);
        return pump();
      });
    };
    return pump().then(function() {
      var bytes = new Uint8Array(length);
      var at = 0;
      // Each part lands where the last one ended: parts of 6 and 3 bytes go to offsets 0 and 6.
      parts.forEach(function(part) { bytes.set(part, at); at += part.length; });
      finish(response.status, response.headers.get("ETag"), bytes, "");
    });
  }).catch(function(error) {
    // fetch() rejects for a lost connection or a refused redirect but not for a status such as
    // 404, which arrives as a normal answer with its body.
    var reason = controller.signal.aborted && !(error && error.zimborTooLarge) ? "no answer in time"
                                                                                  : String(error && error.message || error);
    finish(0, "", new Uint8Array(0), reason);
  });
});
// clang-format on

std::string HeadersJson(const HttpRequest& request) {
  std::string json = "{";
  // Quotes and backslashes are escaped and control characters left out, so the text stays valid
  // JSON: a"b becomes a\"b. When a name occurs twice, JSON.parse keeps the last value.
  auto quote = [](const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      if (static_cast<unsigned char>(c) < 0x20) continue;
      quoted += c;
    }
    return quoted + "\"";
  };
  for (std::size_t i = 0; i < request.headers.size(); ++i) {
    if (i > 0) json += ",";
    json += quote(request.headers[i].first) + ":" + quote(request.headers[i].second);
  }
  return json + "}";
}

}  // namespace

FetchHttpClient::FetchHttpClient() : _clientId(++g_lastClientId) {
  Clients()[_clientId] = this;
}

FetchHttpClient::~FetchHttpClient() {
  Clients().erase(_clientId);
}

void FetchHttpClient::Send(HttpRequest request, HttpCallback done) {
  const int id = ++g_lastRequestId;
  // Filed before the address is checked, because OnFinished finds the callback by this id. A
  // refused request therefore also waits for DeliverCompleted, and its callback does not run
  // inside Send.
  _waiting[id] = Waiting{std::move(done)};
  // As on the desktop: a password travels encrypted, or to this very machine.
  std::optional<Url> url = ParseUrl(request.url);
  if (!url || (!request.user.empty() && !IsSafeForCredentials(*url))) {
    OnFinished(id, 0, {}, {}, "refused to send the account to '" + request.url + "'");
    return;
  }
  const std::string headers = HeadersJson(request);
  // The script copies the strings and the body before StartFetch returns, so these pointers need
  // to live only for this call. The default 8.0 seconds go over as 8000 milliseconds.
  StartFetch(_clientId, id, request.method.c_str(), request.url.c_str(), headers.c_str(), request.body.data(),
             static_cast<int>(request.body.size()), request.user.c_str(), request.password.c_str(),
             static_cast<int>(request.timeoutSeconds * 1000.0), static_cast<int>(request.maxResponseBytes));
  // The password is not kept past the request.
  std::fill(request.password.begin(), request.password.end(), '\0');
}

void FetchHttpClient::OnFinished(int id, int status, std::string etag, std::vector<std::uint8_t> body,
                                 std::string error) {
  auto it = _waiting.find(id);
  // The entry is erased with its first answer, so a second one for the same id ends here and the
  // callback can't be queued twice.
  if (it == _waiting.end()) return;
  HttpResponse response;
  response.status = status;
  response.etag = std::move(etag);
  response.error = std::move(error);
  if (status != 0) response.body = std::move(body);
  _finished.emplace_back(std::move(it->second.done), std::move(response));
  _waiting.erase(it);
}

void FetchHttpClient::DeliverCompleted() {
  // The queue is moved out first because a callback may call Send, and a refusal there appends to
  // _finished, which would upset a loop running over it. Such answers wait for the next call.
  auto finished = std::move(_finished);
  _finished.clear();
  for (auto& [done, response] : finished) {
    if (done) done(std::move(response));
  }
}

}  // namespace engine::net::web

// extern "C" keeps the name the script calls, and EMSCRIPTEN_KEEPALIVE keeps the linker from
// dropping a function no C++ code uses. Lengths are raised to at least 0, since a negative one
// cast to size_t would turn huge.
extern "C" EMSCRIPTEN_KEEPALIVE void zimbor_fetch_finished(int clientId, int requestId, int status,
                                                           const char* etag, int etagLength,
                                                           const std::uint8_t* body, int length,
                                                           const char* error, int errorLength) {
  auto& clients = engine::net::web::Clients();
  auto it = clients.find(clientId);
  if (it == clients.end()) return;
  it->second->OnFinished(requestId, status,
                         std::string(etag, static_cast<std::size_t>(std::max(etagLength, 0))),
                         std::vector<std::uint8_t>(body, body + std::max(length, 0)),
                         std::string(error, static_cast<std::size_t>(std::max(errorLength, 0))));
}
