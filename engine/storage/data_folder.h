// Where the player's data folder lives on the desktop, after the XDG base directory convention.
// The apps let a --data-dir flag override it.
#pragma once

#include <filesystem>
#include <string>

namespace engine::storage {

// $XDG_DATA_HOME/<appName> when that variable holds an absolute path, else
// $HOME/.local/share/<appName>, else "<appName>-data" relative to the working folder.
std::filesystem::path DefaultDataFolder(const std::string& appName = "zimbor");

// The same rule on given variable values (null or empty for an unset variable).
std::filesystem::path DataFolderFor(const char* xdgDataHome, const char* home, const std::string& appName);

}  // namespace engine::storage
