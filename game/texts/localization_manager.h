// The language manager, one instance per scene: it loads the record of the chosen language,
// keeps the choice in the saved game and answers the lookups that need more than a field read (a
// level's story, the text of a level's hint panel, an encyclopedia entry). Screens read every other
// text straight from languageData when they set their texts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour.h"
#include "game/flow/level_specific_ui.h"
#include "game/persistence/setting_choices.h"
#include "game/texts/language_data.h"

namespace game::texts {

class LocalizationManager : public engine::scene::Behaviour {
 public:
  using SupportedLanguages = persistence::SupportedLanguages;

  // The scene's one LocalizationManager, or nullptr.
  static LocalizationManager* instance(const engine::scene::Scene& scene);
  // Shared by every failed encyclopedia lookup.
  static const LanguageData::EncyclopediaEntry MISSING_ENCYCLOPEDIA_ENTRY;

  // The record of the current language; none until the first successful language change.
  std::optional<LanguageData> languageData;

  // Where Zimbor's commentary hears of the texts: once at start-up, and after every language change the
  // player makes, so it can set its remark lists up again. Empty until the commentary is there.
  std::function<void()> setUpZimborTexts;
  std::function<void()> onZimborTextsLanguageChanged;

  explicit LocalizationManager(engine::resources::Resources resources = engine::resources::Resources());
  ~LocalizationManager() override;

  // Becomes the instance; a later copy destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // The resource name of a language's record; every value that is no other language reads "English".
  static std::string_view GetResourceName(SupportedLanguages language);

  // Once at start-up, after the saved game has loaded: its language, then the commentary's set-up.
  void Setup();
  // Loads the language's record and makes it current; the saved game keeps the choice (saved only when
  // it changed). A language without a record changes nothing.
  void ChangeLanguage(SupportedLanguages language, bool notifyZimborTextController);

  // The level's story, or null when it has none.
  const std::string* GetStoryEntry(int levelIndex) const;
  // The text of a level's hint panel, or null for None and any value that is no panel.
  const std::string* GetLevelSpecificUIText(flow::LevelSpecificUI ui) const;
  // Entry `levelIndex` (from 1), or MISSING_ENCYCLOPEDIA_ENTRY outside the list.
  const LanguageData::EncyclopediaEntry& GetEncyclopediaEntry(int levelIndex) const;

 private:
  engine::resources::Resources _resources;
  // Each story's level index to its position in languageData->story.
  std::unordered_map<int32_t, int32_t> _storyLevelsMap;
};

}  // namespace game::texts
