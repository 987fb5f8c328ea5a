/*
 * Holds the texts of one language at a time and answers lookups in them. Setup picks the language
 * from the saved game and goes through ChangeLanguage, which replaces languageData and then
 * rebuilds the level map that GetStoryEntry reads. The two must change together, because the map
 * stores positions in the story list. Until a load succeeds, the lookups return null or the shared
 * missing entry.
 */
#include "game/texts/localization_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/persistence/saved_game.h"
#include "game/texts/language_file.h"

namespace game::texts {

LocalizationManager* LocalizationManager::instance(const engine::scene::Scene& scene) {
  return scene.GetService<LocalizationManager>();
}

const LanguageData::EncyclopediaEntry LocalizationManager::MISSING_ENCYCLOPEDIA_ENTRY{"MISSING ENTRY",
                                                                                      "MISSING ENTRY"};

LocalizationManager::LocalizationManager(engine::resources::Resources resources)
    : _resources(std::move(resources)) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::Awake() {
  if (!GetScene().ClaimService(this)) GetScene().Destroy(GetObject());
}

void LocalizationManager::OnDestroy() {
  GetScene().ReleaseService(this);
}

std::string_view LocalizationManager::GetResourceName(SupportedLanguages language) {
  switch (language) {
    case SupportedLanguages::Polish:
      return "Polish";
    case SupportedLanguages::Russian:
      return "Russian";
    case SupportedLanguages::French:
      return "French";
    case SupportedLanguages::German:
      return "German";
    default:
      return ENGLISH_RESOURCE_NAME;
  }
}

void LocalizationManager::Setup() {
  const persistence::SavedGame* savedGame = persistence::SavedGame::instance(GetScene());
  // The change is not announced here, because setUpZimborTexts below does the commentary's first
  // set-up and needs the texts loaded before it. Without a saved game the language is English.
  ChangeLanguage(savedGame ? savedGame->language : SupportedLanguages::English, false);
  if (setUpZimborTexts) setUpZimborTexts();
}

void LocalizationManager::ChangeLanguage(SupportedLanguages language, bool notifyZimborTextController) {
  std::vector<LanguageFileError> errors;
  std::optional<LanguageData> loaded = LoadLanguageData(_resources, GetResourceName(language), errors);
  // A broken line costs only its own text (English shows in its place); the player never sees this.
  for (const LanguageFileError& error : errors) engine::LogWarning(error.ToString());
  // The load went into a local, so a failure leaves the current texts, the level map and the saved
  // choice as they were.
  if (!loaded) return;
  languageData = std::move(loaded);

  // Reached only after a successful load, so a language that could not be read is not stored as
  // the choice.
  if (persistence::SavedGame* savedGame = persistence::SavedGame::instance(GetScene());
      savedGame && savedGame->language != language) {
    savedGame->language = language;
    savedGame->Save();
  }

  // Positions from the previous record may not fit the new one. A story for level 5 at position 2
  // is stored as 5 → 2; if two stories name the same level, the later one wins.
  _storyLevelsMap.clear();
  for (std::size_t i = 0; i < languageData->story.size(); ++i) {
    _storyLevelsMap[languageData->story[i].levelIndex] = static_cast<int32_t>(i);
  }

  // Comes last so that the listener already reads the new texts.
  if (notifyZimborTextController && onZimborTextsLanguageChanged) onZimborTextsLanguageChanged();
}

const std::string* LocalizationManager::GetStoryEntry(int levelIndex) const {
  if (!languageData) return nullptr;
  const auto it = _storyLevelsMap.find(levelIndex);
  if (it == _storyLevelsMap.end()) return nullptr;
  // The pointer leads into languageData, so it must not be kept across a language change.
  return &languageData->story[static_cast<std::size_t>(it->second)].text;
}

const std::string* LocalizationManager::GetLevelSpecificUIText(flow::LevelSpecificUI ui) const {
  if (!languageData) return nullptr;
  const LanguageData::Misc& misc = languageData->misc;
  switch (ui) {
    case flow::LevelSpecificUI::SwipeToMove:
      return &misc.swipeToMoveHint;
    case flow::LevelSpecificUI::LevelRestart:
      return &misc.levelRestartHint;
    case flow::LevelSpecificUI::LevelsMenu:
      return &misc.levelsMenuHint;
    case flow::LevelSpecificUI::Encyclopedia:
      return &misc.encylopediaHint;
    case flow::LevelSpecificUI::ToBeContinued:
      return &misc.toBeContinuedHint;
    case flow::LevelSpecificUI::ThankYou:
      return &misc.thankYouHint;
    case flow::LevelSpecificUI::CameraRotation:
      return &misc.cameraRotationHint;
    default:
      return nullptr;
  }
}

const LanguageData::EncyclopediaEntry& LocalizationManager::GetEncyclopediaEntry(int levelIndex) const {
  // With 12 entries, 12 reads index 11, while 0 and 13 give the missing entry.
  if (!languageData || levelIndex < 1 || levelIndex > static_cast<int>(languageData->encyclopedia.size()))
    return MISSING_ENCYCLOPEDIA_ENTRY;
  return languageData->encyclopedia[static_cast<std::size_t>(levelIndex - 1)];
}

}  // namespace game::texts
