// The loader against bytes nobody meant to write: thousands of random strings and mutations of a real
// save, scrambled and plain, each run through the same check as the fuzzer (no crash; unusable bytes
// give the backup and keep it; what loads saves and loads back the same; a merge takes nothing away).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/persistence/save_file.h"
#include "tests/game/persistence/save_bytes_check.h"

namespace game::persistence::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Hex(const Bytes& bytes) {
  static const char* DIGITS = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += DIGITS[byte >> 4];
    text += DIGITS[byte & 15];
  }
  return text;
}

// Values a hand edit, a newer version or a bit flip might leave where a field's value was.
const char* const ODD_VALUES[] = {
    "null",          "-1",   "0",   "2147483648",   "-2147483649",
    "1e999",         "-0.0", "3.5", "\"Infinity\"", "\"NaN\"",
    "\"-Infinity\"", "true", "[]",  "{}",           "[{\"completionTime\":\"NaN\",\"wasSkipped\":true}]",
    "\"\\u00ff\""};

class SaveBytesTest : public ::testing::Test {
 protected:
  void Check(const Bytes& bytes) {
    std::string problem = CheckSaveBytes(bytes);
    EXPECT_EQ(problem, "") << "bytes " << Hex(bytes);
  }
  std::size_t Below(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  }

  std::mt19937 random{20240611};
};

TEST_F(SaveBytesTest, RandomBytes) {
  for (int i = 0; i < 1500; ++i) {
    Bytes bytes(Below(300));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(Below(256));
    // Now and then scrambled text that opens like a record, so the parser gets past the first byte.
    if (i % 3 == 0 && !bytes.empty()) {
      bytes[0] = '{';
      ApplyXor(bytes);
    }
    Check(bytes);
  }
}

// Byte-level damage to a real save file: flipped bits, overwritten, dropped and repeated runs, a cut.
TEST_F(SaveBytesTest, DamagedSaveFiles) {
  const Bytes good = EncodeRecord(GoodRecord().ToJson());
  for (int i = 0; i < 1500; ++i) {
    Bytes bytes = good;
    const int edits = 1 + static_cast<int>(Below(4));
    for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
      const std::size_t at = Below(bytes.size());
      switch (Below(5)) {
        case 0:
          bytes[at] ^= static_cast<std::uint8_t>(1u << Below(8));
          break;
        case 1:
          bytes[at] = static_cast<std::uint8_t>(Below(256));
          break;
        case 2:
          bytes.erase(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + 1 + Below(8)));
          break;
        case 3:
          bytes.insert(bytes.begin() + at, bytes.begin() + at,
                       bytes.begin() + std::min(bytes.size(), at + 8));
          break;
        default:
          bytes.resize(at);
          break;
      }
    }
    Check(bytes);
  }
}

// Damage to the text before it is scrambled, which reaches the field readers: every number, literal and
// string replaced in turn by odd values, and random characters changed.
TEST_F(SaveBytesTest, EditedRecords) {
  const std::string good = engine::json::Dump(GoodRecord().ToJson());
  std::vector<std::pair<std::size_t, std::size_t>> values;  // the spans after each ':'
  for (std::size_t at = good.find(':'); at != std::string::npos; at = good.find(':', at + 1)) {
    std::size_t end = good.find_first_of(",}]", at + 1);
    if (good[at + 1] == '[' || good[at + 1] == '{') continue;
    values.emplace_back(at + 1, end - at - 1);
  }
  ASSERT_GT(values.size(), 30u);
  for (const auto& [at, length] : values) {
    for (const char* odd : ODD_VALUES) {
      std::string text = good;
      text.replace(at, length, odd);
      Check(Encrypt(text));
    }
  }
  const std::string characters = "{}[]:,\"0123456789.-+eE truefalsn\\";
  for (int i = 0; i < 1000; ++i) {
    std::string text = good;
    text[Below(text.size())] = characters[Below(characters.size())];
    Check(Encrypt(text));
  }
  Check(Encrypt(std::string(5000, '[')));
}

}  // namespace
}  // namespace game::persistence::testing
