/*
 * Turns a JSON record into scrambled bytes and back, and keeps the save as a main file and a
 * backup. SaveFile remembers whether its last read of the main file found it unusable, and Write
 * uses that to decide whether the file may become the backup, so the main file should be read
 * before the first write.
 */
#include "game/persistence/save_file.h"

namespace game::persistence {

void ApplyXor(std::span<std::uint8_t> bytes) {
  std::size_t position = 0;
  for (std::uint8_t& byte : bytes) {
    byte ^= XOR_KEY[position];
    // The key has 16 bytes, so byte 15 uses key byte 15 and byte 16 starts again at key byte 0.
    if (++position == XOR_KEY.size()) position = 0;
  }
}

std::vector<std::uint8_t> Encrypt(std::string_view text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  ApplyXor(bytes);
  return bytes;
}

std::string Decrypt(std::span<std::uint8_t> bytes) {
  ApplyXor(bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> EncodeRecord(const engine::json::Json& record) {
  return Encrypt(engine::json::Dump(record));
}

std::optional<engine::json::Json> DecodeRecord(std::vector<std::uint8_t> bytes) {
  std::string error;
  std::optional<engine::json::Json> record = engine::json::Parse(Decrypt(bytes), error);
  if (!record || !record->is_object()) return std::nullopt;
  return record;
}

std::optional<engine::json::Json> SaveFile::Read(std::string_view path) {
  const bool isMainFile = path == SAVE_FILE_PATH;
  if (!_storage.Exists(path)) {
    if (isMainFile) _isMainFileBroken = false;
    return std::nullopt;
  }
  std::optional<engine::json::Json> record;
  if (std::optional<std::vector<std::uint8_t>> bytes = _storage.ReadAll(path))
    record = DecodeRecord(std::move(*bytes));
  // Reading the backup leaves the flag alone: after a broken main file and a good backup it is
  // still set, and the next Write skips the rotation.
  if (isMainFile) _isMainFileBroken = !record.has_value();
  return record;
}

bool SaveFile::Write(const engine::json::Json& record) {
  // Move replaces the old backup in one step, so there is never a moment without one.
  if (!_isMainFileBroken && _storage.Exists(SAVE_FILE_PATH)) _storage.Move(SAVE_FILE_PATH, BACKUP_FILE_PATH);
  if (!_storage.WriteAll(SAVE_FILE_PATH, EncodeRecord(record))) return false;
  _isMainFileBroken = false;
  return true;
}

}  // namespace game::persistence
