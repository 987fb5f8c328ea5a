#include "apps/web/web_game.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/player/zimbor.h"

namespace web {

namespace {

// The unit a sample plays as.
constexpr const char* SAMPLE_UNIT = "001";

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

WebGame::WebGame(engine::storage::Storage& storage)
    : _storage(storage), _session(std::make_unique<game::flow::LevelSession>()) {
  game::flow::GameController& controller = _session->GetController();
  controller.onLevelShown.Add([this](int) { OnLevelShown(); });
  controller.onLevelFinished.Add([this](bool) { OnLevelFinished(); });
  LoadProgress();
}

WebGame::~WebGame() = default;

void WebGame::LoadProgress() {
  const std::optional<std::vector<std::uint8_t>> bytes =
      _storage.Exists(PROGRESS_PATH) ? _storage.ReadAll(PROGRESS_PATH) : std::nullopt;
  if (!bytes) return;
  const nlohmann::json progress = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  // A damaged file is as good as none: the player starts from the beginning.
  if (!progress.is_object()) return;
  if (const auto level = progress.find("level"); level != progress.end() && level->is_string()) {
    _savedLevel = level->get<std::string>();
  }
  if (const auto finished = progress.find("finished"); finished != progress.end() && finished->is_array()) {
    for (const nlohmann::json& name : *finished) {
      if (name.is_string()) _finishedLevels.insert(name.get<std::string>());
    }
  }
}

void WebGame::SaveProgress() {
  nlohmann::json progress;
  progress["level"] = _savedLevel;
  progress["finished"] = _finishedLevels;
  const std::string text = progress.dump();
  _storage.WriteAll(PROGRESS_PATH,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool WebGame::Start(const std::optional<std::string>& requestedLevel, std::string& error) {
  game::flow::GameController& controller = _session->GetController();
  std::string level = requestedLevel.value_or(_savedLevel);
  if (level.rfind(SAMPLES_PREFIX, 0) == 0) {
    const std::string file = engine::resources::Resources().Root().string() + "/levels/" + level + ".level";
    std::string text;
    if (!ReadFile(file, text)) {
      error = "there is no level '" + level + "'";
      return false;
    }
    _session->AddLevelText(SAMPLE_UNIT, std::move(text), level + ".level");
    _sample = level;
    _loading = controller.LoadLevel(SAMPLE_UNIT);
    return true;
  }
  if (!level.empty() && game::flow::IsLevelUnitName(level)) {
    _loading = controller.LoadLevel(level);
    return true;
  }
  if (!level.empty()) std::cerr << "zimbor: there is no level '" << level << "'; starting from the first\n";
  controller.LoadLevel();
  return true;
}

void WebGame::OnLevelShown() {
  game::flow::GameController& controller = _session->GetController();
  // What the gameplay screen will do once a level is shown: Zimbor may move if the level allows it.
  const game::flow::LevelInfo* info = controller.GetCurrentLevelInfo();
  if (game::player::Zimbor* zimbor = _session->GetZimbor(); zimbor && (!info || info->allowZimborMovement)) {
    zimbor->UnblockMovement();
  }
  // A sample stays on screen only until the level cycle moves on.
  if (!_sample.empty() && _loading && _loading->isDone &&
      controller.GetCurrentLevelUnitName() != SAMPLE_UNIT) {
    _sample.clear();
  }
  const std::string shown = GetState().level;
  if (shown != _savedLevel) {
    _savedLevel = shown;
    SaveProgress();
  }
  if (_shownOnce) return;
  _shownOnce = true;
  onFirstLevelShown.Invoke();
}

void WebGame::OnLevelFinished() {
  _finishedLevels.insert(GetState().level);
  // The level cycle moves on by itself; the sample it was started on is left behind, and the first
  // story level is the content's own again.
  if (!_sample.empty()) {
    _sample.clear();
    _session->RemoveLevelText(SAMPLE_UNIT);
  }
  SaveProgress();
}

WebGame::State WebGame::GetState() const {
  State state;
  const game::flow::GameController& controller = _session->GetController();
  state.unit = controller.GetCurrentLevelUnitName();
  state.level = _sample.empty() ? state.unit : _sample;
  if (const game::player::Zimbor* zimbor = _session->GetZimbor()) {
    state.hasZimbor = true;
    const glm::vec3 position = zimbor->GetTransform().GetPosition();
    state.cell = glm::ivec2(glm::round(glm::vec2(position.x, position.z)));
    state.canMove = zimbor->CanMove();
  }
  state.switching = controller.IsLevelLoadingInProgress() || controller.IsShowingLevel() ||
                    controller.IsHidingLevel() || (_loading && !_loading->isDone);
  state.levelsFinished = static_cast<int>(_finishedLevels.size());
  return state;
}

}  // namespace web
