/*
 * Splits a server address into scheme, host, port and path, and judges from those parts whether a
 * password may go there. ParseUrl cuts from the left, first the scheme, then the authority up to
 * the path, then host and port inside the authority, and leaves through Fail with a reason at the
 * first part it can't accept. The credential check compares exact lower-case text, so it counts on
 * the lower-casing ParseUrl has done; a Url filled in by hand must keep to that.
 */
#include "engine/net/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::net {
namespace {

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<Url> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text, std::string* error) {
  for (char c : text) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and be
    // refused as spaces.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return Fail(error, "the address holds a space");
  }
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return Fail(error, "the address must start with https://");
  Url url;
  url.scheme = ToLower(text.substr(0, schemeEnd));
  if (url.scheme != "http" && url.scheme != "https")
    return Fail(error, "the address must start with https://");
  std::string_view rest = text.substr(schemeEnd + 3);
  const std::size_t pathStart = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, pathStart);
  std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
  if (authority.find('@') != std::string_view::npos)
    return Fail(error, "the user name goes in its own field, not in the address");
  if (!path.empty() && path.front() != '/') return Fail(error, "the address has a query but no folder");
  std::string_view host = authority;
  std::string_view port;
  // Brackets come before the search for a colon, since an IPv6 address is full of colons:
  // "[::1]:8080" gives host "::1" and port "8080".
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return Fail(error, "the address has an unclosed '['");
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return Fail(error, "the address has junk after ']'");
      port = after.substr(1);
    }
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return Fail(error, "the address names no server");
  url.host = ToLower(host);
  if (!port.empty()) {
    // from_chars stops at the first character that is no digit, so "80a" is caught by the end
    // check and an overflowing number by the error code. An empty port, as in "a.org:", skips this
    // and stays 0.
    const auto [end, problem] = std::from_chars(port.data(), port.data() + port.size(), url.port);
    if (problem != std::errc() || end != port.data() + port.size() || url.port < 1 || url.port > 65535)
      return Fail(error, "the port '" + std::string(port) + "' is no number from 1 to 65535");
  }
  url.path = path.empty() ? "/" : std::string(path);
  return url;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  if (!host.starts_with("127.")) return false;
  // 127.x.y.z with digits only, so "127.example.org" is not taken for this machine.
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return dots == 3;
}

bool IsSafeForCredentials(const Url& url) {
  return url.scheme == "https" || (url.scheme == "http" && IsLoopbackHost(url.host));
}

}  // namespace engine::net
