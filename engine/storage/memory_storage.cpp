/*
 * Keeps files as byte vectors in a map keyed by the normalized path, so "/save.dat" and "save.dat"
 * reach the same entry. Reads, writes and moves each have a flag that makes one call fail and is
 * cleared as it does so.
 */
#include "engine/storage/memory_storage.h"

#include "engine/core/log.h"

namespace engine::storage {

bool MemoryStorage::Exists(std::string_view path) const {
  std::optional<std::string> key = NormalizeGamePath(path);
  return key && _files.contains(*key);
}

std::optional<std::vector<std::uint8_t>> MemoryStorage::ReadAll(std::string_view path) const {
  std::optional<std::string> key = NormalizeGamePath(path);
  if (!key) return std::nullopt;
  auto file = _files.find(*key);
  if (file == _files.end()) {
    LogError("storage: cannot read /" + *key + ": there is no such file");
    return std::nullopt;
  }
  // Tested after the lookup, so reading a missing file does not use up the simulated failure.
  if (_failNextRead) {
    _failNextRead = false;
    LogError("storage: cannot read /" + *key + ": simulated read error");
    return std::nullopt;
  }
  return file->second;
}

bool MemoryStorage::WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) {
  std::optional<std::string> key = NormalizeGamePath(path);
  if (!key) return false;
  if (_failNextWrite) {
    _failNextWrite = false;
    LogError("storage: cannot write /" + *key + ": simulated write error");
    return false;
  }
  // Creates the entry or replaces its old contents; an empty span stores an empty file.
  _files[*key].assign(bytes.begin(), bytes.end());
  return true;
}

bool MemoryStorage::Move(std::string_view from, std::string_view to) {
  std::optional<std::string> source = NormalizeGamePath(from);
  std::optional<std::string> target = NormalizeGamePath(to);
  if (!source || !target) return false;
  auto file = _files.find(*source);
  if (file == _files.end()) {
    LogError("storage: cannot move /" + *source + ": there is no such file");
    return false;
  }
  if (_failNextMove) {
    _failNextMove = false;
    LogError("storage: cannot move /" + *source + " to /" + *target + ": simulated error");
    return false;
  }
  if (*source == *target) return true;
  // The bytes are taken out first because erase destroys the entry and invalidates the iterator.
  std::vector<std::uint8_t> bytes = std::move(file->second);
  _files.erase(file);
  _files[*target] = std::move(bytes);
  return true;
}

bool MemoryStorage::Delete(std::string_view path) {
  std::optional<std::string> key = NormalizeGamePath(path);
  if (!key) return false;
  // Erasing an absent key does nothing, so deleting a missing file also succeeds.
  _files.erase(*key);
  return true;
}

}  // namespace engine::storage
