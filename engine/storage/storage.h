// The application's persistent data folder, as the game sees it: whole files named by game paths
// such as "/save.dat". Implementations keep every path inside their folder and never leave a
// half-written file where the game looks; failures are logged with the path and reported as false.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage {

class Storage {
 public:
  virtual ~Storage() = default;

  // True when a file (not a folder) is stored at the path.
  virtual bool Exists(std::string_view path) const = 0;
  // The whole file, or nothing (logged) when it is missing or cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view path) const = 0;
  // Replaces the file as a whole: after a failure or a crash the old content is still there.
  virtual bool WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) = 0;
  // Renames a file, replacing the destination if there is one.
  virtual bool Move(std::string_view from, std::string_view to) = 0;
  // True when no file is left at the path; deleting a file that is not there is not an error.
  virtual bool Delete(std::string_view path) = 0;
};

// The canonical form of a game path ("/save.dat" and "save.dat" both give "save.dat"; subfolders
// are allowed). Paths that are empty or could leave the folder (".." or "." parts, empty parts,
// backslashes, drive letters, "//") are refused: nothing is returned and an error is logged.
std::optional<std::string> NormalizeGamePath(std::string_view path);

}  // namespace engine::storage
