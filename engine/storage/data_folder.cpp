/*
 * Chooses the data folder from two environment values, which the rule takes as parameters so that
 * it can run on made-up ones.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>

namespace engine::storage {

std::filesystem::path DataFolderFor(const char* xdgDataHome, const char* home, const std::string& appName) {
  // The convention says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome != nullptr && *xdgDataHome != '\0' && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / appName;
  }
  // With xdgDataHome "data", which is relative, and home "/home/u", the result is
  // "/home/u/.local/share/" plus appName.
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::filesystem::path(appName + "-data");
}

std::filesystem::path DefaultDataFolder(const std::string& appName) {
  return DataFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), appName);
}

}  // namespace engine::storage
