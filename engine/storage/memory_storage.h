// Storage kept in memory, for tests and headless runs that must not touch the player's folder.
// Paths are checked exactly as on disk, and a test can make the next read, write or move fail to
// exercise the callers' fallbacks.
#pragma once

#include <map>

#include "engine/storage/storage.h"

namespace engine::storage {

class MemoryStorage : public Storage {
 public:
  bool Exists(std::string_view path) const override;
  std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view path) const override;
  bool WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) override;
  bool Move(std::string_view from, std::string_view to) override;
  bool Delete(std::string_view path) override;

  // The next call of that kind fails as a full disk or a bad sector would: logged, nothing changed.
  void FailNextRead() { _failNextRead = true; }
  void FailNextWrite() { _failNextWrite = true; }
  void FailNextMove() { _failNextMove = true; }

  // Every stored file by its canonical path ("save.dat"), in path order.
  const std::map<std::string, std::vector<std::uint8_t>>& Files() const { return _files; }

 private:
  std::map<std::string, std::vector<std::uint8_t>> _files;
  mutable bool _failNextRead = false;
  bool _failNextWrite = false;
  bool _failNextMove = false;
};

}  // namespace engine::storage
