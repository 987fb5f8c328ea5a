// The parts of a server address the game checks before it sends anything there: passwords only travel
// encrypted (https), except to this very machine, where there is no wire to listen on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // lower case, without the brackets of an IPv6 address
  int port = 0;        // 0 when the address names none
  std::string path;    // from the first '/', "/" when empty
};

// The address split into its parts, or nothing (with the reason in `error`) when it is no http or https
// address: another scheme, no host, a user name or password inside the address, spaces, a bad port.
std::optional<Url> ParseUrl(std::string_view text, std::string* error = nullptr);

// localhost, 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);

// Whether credentials may be sent to the address: https anywhere, http only to a loopback host.
bool IsSafeForCredentials(const Url& url);

}  // namespace engine::net
