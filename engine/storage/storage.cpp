/*
 * Checks game paths as plain text, without looking at any disk. RefusalReason returns the first
 * rule a path breaks, and NormalizeGamePath either logs that reason or strips the single leading
 * slash.
 */
#include "engine/storage/storage.h"

#include "engine/core/log.h"

namespace engine::storage {
namespace {

// Why a path is refused, or empty when it is a good game path.
std::string_view RefusalReason(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.find(':') != std::string_view::npos) return "it contains a colon";
  if (path.starts_with("//")) return "it names another root";
  std::string_view rest = path.starts_with('/') ? path.substr(1) : path;
  if (rest.empty()) return "it names the folder itself";
  // Takes one part per turn: "saves/" gives "saves" and then an empty part, so a trailing slash is
  // refused. Dots count only as a whole part, so "a..b" passes.
  while (true) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty()) return "it has an empty part";
    if (part == "." || part == "..") return "it leaves the data folder";
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return {};
}

}  // namespace

std::optional<std::string> NormalizeGamePath(std::string_view path) {
  std::string_view reason = RefusalReason(path);
  if (!reason.empty()) {
    std::string shown(path);
    for (char& c : shown) {
      // A NUL could cut the message short wherever it is handled as a C string.
      if (c == '\0') c = '?';
    }
    LogError("storage: refused path \"" + shown + "\": " + std::string(reason));
    return std::nullopt;
  }
  return std::string(path.starts_with('/') ? path.substr(1) : path);
}

}  // namespace engine::storage
