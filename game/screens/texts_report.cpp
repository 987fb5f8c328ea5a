#include "game/screens/texts_report.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/flow/level_session.h"
#include "game/screens/gameplay_state.h"
#include "game/texts/localization_manager.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::screens {

nlohmann::ordered_json DescribeRemarks(const engine::scene::Scene& scene) {
  nlohmann::ordered_json remarks = nlohmann::ordered_json::array();
  const texts::ZimborTextController* controller = texts::ZimborTextController::instance(scene);
  if (!controller) return remarks;
  for (const texts::ZimborTextController::ShownRemark& remark : controller->GetShownRemarks()) {
    std::ostringstream event;
    event << remark.textEvent;
    nlohmann::ordered_json described;
    described["event"] = event.str();
    described["key"] = remark.languageKey;
    described["text"] = remark.text;
    remarks.push_back(described);
  }
  return remarks;
}

nlohmann::ordered_json DescribeStory(engine::scene::Scene& scene) {
  static constexpr std::array<const char*, 3> SPEAKERS{"DialogZimbor1", "DialogZimbor2", "DialogZimbor3"};
  nlohmann::ordered_json story = nlohmann::ordered_json::array();
  const GameplayState* gameplay = scene.FindFirstOfType<GameplayState>();
  if (!gameplay) return story;
  for (const texts::StoryText::ShownLine& line : gameplay->GetStoryText().GetShownLines()) {
    const int speaker = static_cast<int>(line.speaker);
    story.push_back(
        {{"speaker", speaker >= 0 && speaker < 3 ? SPEAKERS[speaker] : "None"}, {"text", line.text}});
  }
  return story;
}

bool ShowLanguageNamed(engine::scene::Scene& scene, std::string_view name) {
  texts::LocalizationManager* localization = texts::LocalizationManager::instance(scene);
  if (!localization) return false;
  for (int value = 0; value <= static_cast<int>(persistence::SupportedLanguages::German); ++value) {
    const auto language = static_cast<persistence::SupportedLanguages>(value);
    if (texts::LocalizationManager::GetResourceName(language) != name) continue;
    // As a language shown for a picture: the remarks keep their shuffled order (every language has
    // as many), so a seeded run draws the same numbers in every language.
    localization->ChangeLanguage(language, false);
    return true;
  }
  return false;
}

bool SayRemark(flow::LevelSession& session, std::string_view keyAndNumber, std::string& error) {
  const std::size_t colon = keyAndNumber.find(':');
  const std::string key = "zimborTextCategories." + std::string(keyAndNumber.substr(0, colon));
  const int number =
      colon == std::string_view::npos ? 1 : std::atoi(std::string(keyAndNumber.substr(colon + 1)).c_str());
  texts::ZimborTextController* controller = texts::ZimborTextController::instance(session.GetScene());
  const texts::LocalizationManager* localization = texts::LocalizationManager::instance(session.GetScene());
  if (!controller || !localization || !localization->languageData) {
    error = "no commentary to say a remark";
    return false;
  }
  const std::string* remark = nullptr;
  std::optional<texts::ZimborTextEvent> said;
  texts::ForEachZimborTextList(
      *localization->languageData,
      [&](std::string_view listKey, texts::ZimborTextEvent event, const std::vector<std::string>& list) {
        if (listKey != key) return;
        said = event;
        if (number >= 1 && number <= static_cast<int>(list.size())) remark = &list[number - 1];
      });
  if (!remark || !said) {
    error = "no remark '" + std::string(keyAndNumber) + "' (an event's name, a colon and a number from 1)";
    return false;
  }
  session.RunUntil([&] { return !controller->IsTextVisible() && !controller->IsTextAnimating(); });
  controller->ShowText(*said, *remark);
  if (!session.RunUntil([&] { return controller->IsTextVisible() && !controller->IsTextAnimating(); })) {
    error = "the bubble did not pop up";
    return false;
  }
  return true;
}

}  // namespace game::screens
