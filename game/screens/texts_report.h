// What Zimbor said and what the story told, as the headless runs report it: zimbor-cli play and the
// web page's scripted run print the same fields, so the browser test reads what the native tests do.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::scene {
class Scene;
}
namespace game::flow {
class LevelSession;
}

namespace game::screens {

// Every bubble shown, in order: {"event", "key" (the remark list), "text"}.
nlohmann::ordered_json DescribeRemarks(const engine::scene::Scene& scene);
// Every story line that appeared, in order: {"speaker" (DialogZimbor1…3), "text"}.
nlohmann::ordered_json DescribeStory(engine::scene::Scene& scene);
// Shows the texts in the language of that name (English, Polish, Russian, French, German); false for
// any other name. Nothing is saved, and the remarks keep their order.
bool ShowLanguageNamed(engine::scene::Scene& scene, std::string_view name);

// For a picture: Zimbor says remark N (from 1) of an event's list in the current language, given as
// "repeatedIdle:2", and the session runs until the bubble has fully popped up; false with the reason.
bool SayRemark(flow::LevelSession& session, std::string_view keyAndNumber, std::string& error);

}  // namespace game::screens
