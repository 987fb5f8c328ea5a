// Writes the fuzzers' seed corpora into a folder, fresh from the game's own code and content, so no
// binary seed lives in the repository:
//   save_file/   save files and cloud records the saved game writes at points of a player's progress;
//   level_file/  every level file of content/levels (samples too) with the first moves of its stored
//                solution in a "# moves:" comment, and the broken levels of the tests;
//   level_file.dict  fuzz/level_file.dict plus every tile kind, field and member the game registers;
//   language_file/   every language file of content/languages.
// Usage: fuzz_seeds OUTPUT_FOLDER
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/storage/folder_storage.h"
#include "game/flow/field_table.h"
#include "game/flow/solver/solution_file.h"
#include "game/flow/tile_kind_registry.h"
#include "game/persistence/saved_game.h"

namespace {

namespace fs = std::filesystem;
using game::persistence::SavedGame;
using game::persistence::SavedGameRecord;

// Puts a non-finite float into the level entries of ProgressPoints, so the save seeds hold an
// infinity beside ordinary values such as 21.5.
constexpr float INF = std::numeric_limits<float>::infinity();

// Binary mode keeps line endings as they are in the file, so a seed copied with WriteFile has the
// same bytes. An empty file is a success with empty text; a file that cannot be opened gives false
// and leaves text untouched.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return false;
  text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return true;
}

// A stream that failed to open refuses the write too, so the check at the end covers both. The
// parent folder has to exist, since ofstream does not create one; the level and language writers
// make theirs first.
bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream stream(path, std::ios::binary);
  stream << text;
  return static_cast<bool>(stream);
}

// ---- Save files ----

// The record at a few points of a player's progress, as the screens and the level cycle leave it.
std::vector<std::pair<std::string, SavedGameRecord>> ProgressPoints() {
  std::vector<std::pair<std::string, SavedGameRecord>> points;
  // One record is carried through all the points and copied at each emplace_back, so a later point
  // keeps what earlier ones set: "puzzles" still has Polish and the music off from "story". Moving
  // a block changes the seeds after it.
  SavedGameRecord record;
  record.firstLaunch = false;
  record.nativeWidth = 1080;
  record.nativeHeight = 2400;
  points.emplace_back("first_level", record);

  record.language = game::persistence::SupportedLanguages::Polish;
  record.initialColorPreset = 4;
  record.levelsData = {{21.5f, false}, {9.25f, false}, {INF, true}, {64.0f, false}};
  record.unlockedEncyclopediaEntries = 4;
  record.lastUnlockedEncyclopediaEntry = 3;
  record.showLevelsButton = true;
  record.musicEnabled = false;
  record.zimborTextsOption = game::persistence::ZimborTextsOption::Rarely;
  points.emplace_back("story", record);

  record.arePuzzlesUnlocked = true;
  record.showPuzzlesLevelsPopup = true;
  record.levelsType = game::common::LevelsType::Puzzles;
  record.puzzlesLevelsData = {{12.0f, false}, {INF, true}};
  record.achievementsData = {{true, false}, {}, {true, true}};
  record.unlockedZimborCustomizations.hair = 5;
  record.unlockedZimborCustomizations.glasses = 3;
  record.currentZimborCustomizations.hair = 4;
  record.currentZimborCustomizations.glasses = 2;
  record.showWardrobeIntro = false;
  record.resolutionCap = game::persistence::ResolutionCap::None;
  points.emplace_back("puzzles", record);
  return points;
}

bool WriteSaveSeeds(const fs::path& folder) {
  engine::storage::FolderStorage storage(folder);
  for (const auto& [name, record] : ProgressPoints()) {
    engine::scene::Scene scene;
    SavedGame& game = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    // Assigning through the base reference replaces the record's fields and leaves the rest of
    // SavedGame as constructed.
    static_cast<SavedGameRecord&>(game) = record;
    // SaveLocal takes no file name, so what it wrote is moved to the seed's own name before the
    // next point is saved.
    if (!game.SaveLocal() || !storage.Move(SavedGame::GetSaveFilePath(), "/" + name + ".dat")) return false;
    const std::vector<std::uint8_t> cloud = game.GetCloudSavedGameData();
    if (!storage.WriteAll("/" + name + ".cloud", cloud)) return false;
    if (name == "puzzles") {
      // The move above took the save file away, so the second move succeeds only if ResetProgress
      // has written a new one at the same path.
      game.ResetProgress();
      if (!storage.Move(SavedGame::GetSaveFilePath(), "/after_reset.dat")) return false;
    }
  }
  // The backup is not a seed and must not stay in the corpus folder; failing to delete it fails
  // the whole step.
  return storage.Delete(SavedGame::GetSaveFileBackupPath());
}

// ---- Level files ----

// The level files of a folder and its subfolders, in name order.
std::vector<fs::path> LevelFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".level") files.push_back(entry.path());
  }
  // Directory iteration has no specified order, so sorting makes runs go through the files alike.
  std::sort(files.begin(), files.end());
  return files;
}

bool WriteLevelSeeds(const fs::path& folder) {
  fs::create_directories(folder);
  const fs::path content = ZIMBOR_CONTENT_DIR "/levels";
  const fs::path broken = ZIMBOR_SOURCE_DIR "/tests/data/levels/broken";
  int written = 0;
  for (const fs::path& root : {content, broken}) {
    for (const fs::path& file : LevelFiles(root)) {
      std::string text;
      if (!ReadFile(file, text)) return false;
      std::string solutionText;
      game::flow::solver::SolutionFile solution;
      std::string error;
      fs::path solutionFile = file;
      solutionFile.replace_extension(game::flow::solver::SOLUTION_FILE_EXTENSION);
      // The solution is optional: with none beside the level, or one that does not parse, the
      // level becomes a seed without the moves comment.
      if (ReadFile(solutionFile, solutionText) &&
          game::flow::solver::ParseSolutionText(solutionText, solution, error)) {
        // Without a final line break the comment would be glued to the level's last line.
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += "# moves: " + solution.moves + "\n";
      }
      // Taken relative to the root's parent, the name begins with the root's own folder:
      // levels/a/b.level becomes levels_a_b.level, while the test levels begin with broken_. The
      // two roots thus cannot overwrite each other's seeds in the one flat folder.
      const std::string name = fs::relative(file, root.parent_path()).generic_string();
      std::string flat = name;
      std::replace(flat.begin(), flat.end(), '/', '_');
      if (!WriteFile(folder / flat, text)) return false;
      ++written;
    }
  }
  // Finding no level at all counts as a failure, so an empty corpus does not pass unnoticed.
  return written > 0;
}

bool WriteLanguageSeeds(const fs::path& folder) {
  fs::create_directories(folder);
  int written = 0;
  for (const auto& entry : fs::directory_iterator(ZIMBOR_CONTENT_DIR "/languages")) {
    if (entry.path().extension() != ".lang") continue;
    std::string text;
    // The bytes are copied unchanged, and the file name alone is enough because directory_iterator
    // does not go into subfolders.
    if (!ReadFile(entry.path(), text) || !WriteFile(folder / entry.path().filename(), text)) return false;
    ++written;
  }
  return written > 0;
}

std::string DictionaryEntry(const std::string& word) {
  return "\"" + word + "\"\n";
}

bool WriteLevelDictionary(const fs::path& file) {
  std::string text;
  if (!ReadFile(ZIMBOR_SOURCE_DIR "/fuzz/level_file.dict", text)) return false;
  text += "# From the game's tile kind registry.\n";
  // Tile kinds can share field names and members; the set keeps one of each and sorts them, so the
  // dictionary does not depend on registration order.
  std::set<std::string> words;
  const game::flow::TileKindRegistry& registry = game::flow::TileKindRegistry::Game();
  auto addFields = [&](const game::flow::FieldTable& table) {
    for (const game::flow::FieldSpec& spec : table.GetFields()) {
      // The equals sign is part of the word, so a fuzzer inserts the start of a field in one step;
      // members go in bare, ready to follow it as a value.
      words.insert(spec.name + "=");
      for (const auto& [member, value] : spec.enumMembers) words.insert(member);
    }
  };
  for (const auto& kind : registry.GetKinds()) {
    words.insert(kind->name);
    addFields(kind->fields);
  }
  addFields(registry.TileFields());
  addFields(registry.ToolFields());
  addFields(registry.LevelInfoFields());
  for (const std::string& word : words) text += DictionaryEntry(word);
  return WriteFile(file, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds OUTPUT_FOLDER\n";
    return 2;
  }
  const fs::path out = argv[1];
  if (!WriteSaveSeeds(out / "save_file")) {
    std::cerr << "fuzz_seeds: cannot write the save seeds in " << (out / "save_file").string() << "\n";
    return 1;
  }
  // Creates the output folder along with level_file, which the dictionary relies on further down,
  // as it is written straight into the output folder. A failed step ends the run with 1 and leaves
  // earlier seeds in place; a wrong argument count gives 2.
  if (!WriteLevelSeeds(out / "level_file")) {
    std::cerr << "fuzz_seeds: cannot write the level seeds in " << (out / "level_file").string() << "\n";
    return 1;
  }
  if (!WriteLanguageSeeds(out / "language_file")) {
    std::cerr << "fuzz_seeds: cannot write the language seeds in " << (out / "language_file").string()
              << "\n";
    return 1;
  }
  if (!WriteLevelDictionary(out / "level_file.dict")) {
    std::cerr << "fuzz_seeds: cannot write " << (out / "level_file.dict").string() << "\n";
    return 1;
  }
  return 0;
}
