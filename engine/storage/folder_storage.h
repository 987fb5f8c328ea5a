// Storage on a real folder (the player's data folder, or a temporary one in tests). Writes go to a
// temporary file beside the target, are flushed to disk and renamed into place, so a crash leaves
// either the old file or the new one, never a mix.
#pragma once

#include <chrono>
#include <filesystem>

#include "engine/storage/storage.h"

namespace engine::storage {

class FolderStorage : public Storage {
 public:
  // Creates the folder (and its parents) when it does not exist yet, and clears what writes cut short
  // left there; a failure is logged and every later operation fails cleanly.
  explicit FolderStorage(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }

  bool Exists(std::string_view path) const override;
  std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view path) const override;
  bool WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) override;
  bool Move(std::string_view from, std::string_view to) override;
  bool Delete(std::string_view path) override;

  // Temporary files start with this prefix; they only outlive a write that was cut short, and are
  // removed the next time the folder is opened once they are this old.
  static constexpr const char* TEMP_PREFIX = ".tmp-";
  static constexpr std::chrono::seconds STALE_TEMP_AGE{60};

 private:
  void RemoveStaleTempFiles();
  // The file behind a game path, or nothing (logged) when the path is refused.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  std::filesystem::path _root;
};

}  // namespace engine::storage
