// The language manager over a small content folder of its own: the saved choice (saved only when it
// changes), a language without a file changing nothing, the lookups and their misses, and English
// showing through a translation's broken lines.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/saved_game.h"
#include "game/texts/localization_manager.h"

namespace game::texts {
namespace {

namespace fs = std::filesystem;
using persistence::SupportedLanguages;

class LocalizationManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    _root = fs::temp_directory_path() / ("zimbor-languages-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_root / "languages");
    std::string english =
        "options.sounds = Sounds\nmisc.swipeToMoveHint = Swipe!\nmisc.cameraRotationHint = Turn!\n";
    // Ten complete entries fix the valid range at 1 to 10, which the lookup test probes from both
    // sides.
    for (int i = 1; i <= 10; ++i) {
      english += "encyclopedia." + std::to_string(i) + ".title = Entry " + std::to_string(i) + "\n";
      english += "encyclopedia." + std::to_string(i) + ".description = About " + std::to_string(i) + "\n";
    }
    // Story 7 is written ahead of story 5, and neither stands at a position equal to its level, so
    // a lookup that used the level as an index would fail.
    english += "story.7 = Seven\nstory.5 = Five, first\nstory.5 = Five, second\n";
    Write("English", english);
    // Broken lines and a missing key: English shows in their place.
    Write("German", "options.sounds = Töne\nmisc.swipeToMoveHint Wisch!\nstory.7 = Sieben\n");

    // The scene owns both behaviours; the fixture keeps plain pointers that are valid as long as
    // the scene lives.
    savedGame = &_scene.CreateObject("SavedGame").AddBehaviour<persistence::SavedGame>(_storage);
    manager = &_scene.CreateObject("LocalizationManager")
                   .AddBehaviour<LocalizationManager>(engine::resources::Resources(_root));
  }

  void TearDown() override { fs::remove_all(_root); }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement.
  // Binary mode writes the line breaks unchanged.
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(_root / "languages" / (language + ".lang"), std::ios::binary) << text;
  }
  bool WasSaved() const { return _storage.Files().contains("save.dat"); }
  // Removes the record of earlier saves, so that a later WasSaved speaks only of what happened
  // since.
  void ForgetSave() { _storage.Delete("save.dat"); }

  // Declared before the scene and therefore destroyed after it, because the SavedGame in the scene
  // was given this storage.
  engine::storage::MemoryStorage _storage;
  engine::scene::Scene _scene;
  fs::path _root;
  persistence::SavedGame* savedGame = nullptr;
  LocalizationManager* manager = nullptr;
};

// The language is set directly on the record, which writes nothing, so any save found after Setup
// would be Setup's own. Setup must run the set-up callback once and leave the language callback
// alone; that one fires on the later change.
TEST_F(LocalizationManagerTest, SetupLoadsTheSavedLanguageWithoutSavingAndSetsUpTheCommentary) {
  savedGame->language = SupportedLanguages::German;
  int setUps = 0;
  int languageChanges = 0;
  manager->setUpZimborTexts = [&] { ++setUps; };
  manager->onZimborTextsLanguageChanged = [&] { ++languageChanges; };
  EXPECT_FALSE(manager->languageData.has_value());
  manager->Setup();
  ASSERT_TRUE(manager->languageData.has_value());
  EXPECT_EQ(manager->languageData->options.sounds, "Töne");
  EXPECT_FALSE(WasSaved());
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(languageChanges, 0);

  manager->ChangeLanguage(SupportedLanguages::English, true);
  EXPECT_EQ(manager->languageData->options.sounds, "Sounds");
  EXPECT_EQ(languageChanges, 1);
}

TEST_F(LocalizationManagerTest, SavesTheChoiceOnlyWhenItChanges) {
  manager->ChangeLanguage(SupportedLanguages::German, false);
  EXPECT_EQ(savedGame->language, SupportedLanguages::German);
  EXPECT_TRUE(WasSaved());
  ForgetSave();
  // The same language again reloads the record and its stories, and saves nothing.
  manager->languageData->story.clear();
  // The stories were just emptied, so finding level 7 again proves a real reload, even though the
  // choice is the same and no save follows.
  manager->ChangeLanguage(SupportedLanguages::German, false);
  EXPECT_FALSE(WasSaved());
  ASSERT_NE(manager->GetStoryEntry(7), nullptr);
  EXPECT_EQ(*manager->GetStoryEntry(7), "Sieben");
}

TEST_F(LocalizationManagerTest, ALanguageWithoutItsFileChangesNothing) {
  manager->ChangeLanguage(SupportedLanguages::German, false);
  ForgetSave();
  // The fixture writes no Russian file. The saved choice, the loaded texts and the storage must
  // all stay as German left them, so a failed switch never leaves the save naming a language that
  // isn't shown.
  manager->ChangeLanguage(SupportedLanguages::Russian, true);
  EXPECT_EQ(savedGame->language, SupportedLanguages::German);
  EXPECT_FALSE(WasSaved());
  EXPECT_EQ(manager->languageData->options.sounds, "Töne");
  EXPECT_EQ(*manager->GetStoryEntry(7), "Sieben");
}

TEST_F(LocalizationManagerTest, EveryValueThatIsNoOtherLanguageReadsEnglish) {
  EXPECT_EQ(LocalizationManager::GetResourceName(SupportedLanguages::Polish), "Polish");
  EXPECT_EQ(LocalizationManager::GetResourceName(SupportedLanguages::German), "German");
  // Values past either end of the languages must not be used as an index; 5 and -1 both fall back
  // to English.
  EXPECT_EQ(LocalizationManager::GetResourceName(static_cast<SupportedLanguages>(5)), "English");
  EXPECT_EQ(LocalizationManager::GetResourceName(static_cast<SupportedLanguages>(-1)), "English");
}

TEST_F(LocalizationManagerTest, LooksUpStoriesHintsAndEntries) {
  manager->ChangeLanguage(SupportedLanguages::German, false);
  // The story of level 5 is found wherever it stands in the list, and in English where German has none.
  ASSERT_NE(manager->GetStoryEntry(5), nullptr);
  EXPECT_EQ(*manager->GetStoryEntry(5), "Five, first\nFive, second");
  // Neither language has a story for level 6, so the result is null. Callers must check before
  // reading through the pointer.
  EXPECT_EQ(manager->GetStoryEntry(6), nullptr);

  // The broken German line leaves English's hint.
  ASSERT_NE(manager->GetLevelSpecificUIText(flow::LevelSpecificUI::SwipeToMove), nullptr);
  EXPECT_EQ(*manager->GetLevelSpecificUIText(flow::LevelSpecificUI::SwipeToMove), "Swipe!");
  EXPECT_EQ(*manager->GetLevelSpecificUIText(flow::LevelSpecificUI::CameraRotation), "Turn!");
  EXPECT_EQ(manager->GetLevelSpecificUIText(flow::LevelSpecificUI::None), nullptr);
  // A number with no hint of its own is treated like None and gives null.
  EXPECT_EQ(manager->GetLevelSpecificUIText(static_cast<flow::LevelSpecificUI>(8)), nullptr);

  EXPECT_EQ(manager->GetEncyclopediaEntry(10).title, "Entry 10");
  EXPECT_EQ(manager->GetEncyclopediaEntry(1).description, "About 1");
  // Entries count from 1, so 0 is outside just as 11 is. The result is a reference and can't be
  // null; comparing addresses shows that the shared placeholder itself comes back, not a copy with
  // equal text.
  for (const int outside : {0, 11, -3}) {
    EXPECT_EQ(&manager->GetEncyclopediaEntry(outside), &LocalizationManager::MISSING_ENCYCLOPEDIA_ENTRY);
  }
  EXPECT_EQ(LocalizationManager::MISSING_ENCYCLOPEDIA_ENTRY.title, "MISSING ENTRY");
  EXPECT_EQ(LocalizationManager::MISSING_ENCYCLOPEDIA_ENTRY.description, "MISSING ENTRY");
}

}  // namespace
}  // namespace game::texts
