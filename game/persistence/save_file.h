// How the saved game lies on the device: its record as compact JSON, scrambled with a fixed key, in
// "/save.dat", with the save before it kept as "/save.bak". Reading any bytes at all either gives a
// JSON object or nothing; a main file found unusable is never pushed over a good backup, and it stays
// where it is until the next successful save replaces it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/storage/storage.h"

namespace game::persistence {

// Scrambles the local file and the cloud copy alike. It must never change: files already written on
// players' devices and in the cloud can only be read back with it.
inline constexpr std::array<std::uint8_t, 16> XOR_KEY = {0x84, 0xbf, 0xfd, 0x48, 0x37, 0xd0, 0x8d, 0xb7,
                                                         0xec, 0x91, 0x32, 0x6e, 0x13, 0xbc, 0x9c, 0x35};

// Byte i is XORed with key byte i mod 16, in place; applying it twice gives the bytes back.
void ApplyXor(std::span<std::uint8_t> bytes);
// UTF-8 text (no byte-order mark), scrambled.
std::vector<std::uint8_t> Encrypt(std::string_view text);
// Unscrambles the bytes in place and gives them as text.
std::string Decrypt(std::span<std::uint8_t> bytes);

// A record as stored: compact JSON, scrambled.
std::vector<std::uint8_t> EncodeRecord(const engine::json::Json& record);
// The JSON object scrambled in the bytes, or nothing when they hold no object (garbage, a cut-off
// file, valid JSON that is no object).
std::optional<engine::json::Json> DecodeRecord(std::vector<std::uint8_t> bytes);

class SaveFile {
 public:
  static constexpr std::string_view SAVE_FILE_PATH = "/save.dat";
  static constexpr std::string_view BACKUP_FILE_PATH = "/save.bak";

  explicit SaveFile(engine::storage::Storage& storage) : _storage(storage) {}

  // The record in a file, or nothing when the file is missing, cannot be read or holds no record. The
  // file itself is left alone.
  std::optional<engine::json::Json> Read(std::string_view path);

  // Rotates the backup, then writes the record as the main file in one atomic step: the main file
  // becomes the backup (unless Read found it unusable: a good backup is worth more than a broken
  // file), then the new main file is written. Returns false when the write failed; the state of the
  // last good save is then still on the device, as the main file or the backup.
  bool Write(const engine::json::Json& record);

  // Whether the last Read of the main file found it present but unusable, and no Write replaced it.
  bool IsMainFileBroken() const { return _isMainFileBroken; }

 private:
  engine::storage::Storage& _storage;
  bool _isMainFileBroken = false;
};

}  // namespace game::persistence
