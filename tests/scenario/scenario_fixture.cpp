/*
 * Builds a headless game around one controller and lets a test load a level from text, step time
 * and play moves. Level texts wait in a map keyed by unit name; a load request makes the scene's
 * unit builder look its text up and parse it into the unit. The controller's events feed the
 * counters and the hold flag, which the loading and release methods then read. Time advances only
 * when a test runs frames, so a request or a move shows its effect over the frames that follow.
 */
#include "tests/scenario/scenario_fixture.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "game/animation/grid_rounding.h"
#include "game/flow/level_content.h"
#include "game/flow/level_info.h"
#include "game/mechanisms/start_tile.h"
#include "game/player/zimbor_template.h"
#include "game/texts/commentary_sink.h"

namespace scenario {

using game::board::Tile;
using game::board::TileDirection;
using game::board::Tool;

namespace {

// Searches the loaded units in order and returns the first live match. An object with the right
// name but no T is passed over, so a tile and a tool may share a label.
template <class T>
T* FindLabelled(const engine::scene::Scene& scene, const std::string& label) {
  for (engine::scene::Unit* unit : scene.GetLoadedUnits()) {
    for (const auto& object : unit->GetObjects()) {
      if (object->IsDestroyPending() || object->GetName() != label) continue;
      if (T* found = object->GetBehaviour<T>()) return found;
    }
  }
  return nullptr;
}

}  // namespace

// `scene` is declared before `mainUnit` in the class, so it already exists when the unit is
// created from it.
ScenarioFixture::ScenarioFixture() : mainUnit(scene.CreateUnit("Main")) {
  game::flow::RegisterGameTileKinds(_kinds);
  // Levels need somewhere for Zimbor to start even before the game registers its start tile kind.
  if (const game::flow::TileKind* start = _kinds.Find("StartTile"); !start || start->placeholder) {
    _kinds.Add<game::mechanisms::StartTile>("StartTile");
  }
  game::player::RegisterZimborTemplate(scene);
  // What the board reports for Zimbor to comment on is recorded, as in the main content.
  game::texts::CommentarySink::ListenOn(scene);

  // The text is looked up when the unit is built, not when it is registered, so replacing it
  // affects the next load of that name.
  scene.SetUnitBuilder([this](engine::scene::Unit& unit, std::string& error) {
    const auto found = _levelTexts.find(unit.GetName());
    if (found == _levelTexts.end()) {
      error = "no scenario level named " + unit.GetName();
      return false;
    }
    std::vector<game::flow::LevelError> errors;
    if (game::flow::LoadLevelText(found->second, unit.GetName() + ".level", unit, errors, _kinds))
      return true;
    for (const auto& problem : errors) error += problem.ToString() + "\n";
    return false;
  });

  engine::scene::Object& object = mainUnit.CreateObject("GameController");
  _controller = &object.AddBehaviour<game::flow::GameController>();
  _controller->onLevelShowing.Add([this](int) {
    ++_levelShowingCount;
    // A new level: whatever held the last one went with it.
    _isHoldingFinishedLevel = false;
  });
  _controller->onLevelShown.Add([this](int) {
    ++_levelShownCount;
    UnblockZimborIfShownInGameplay();
  });
  // Heard before the controller asks for the next level, so the switch waits from its first step.
  _controller->onLevelFinished.Add([this](bool) {
    // The flag keeps the hold to one per level, so that the single removal in ReleaseFinishedLevel
    // balances it.
    if (!keepFinishedLevel || _isHoldingFinishedLevel) return;
    _isHoldingFinishedLevel = true;
    Controller().AddObjectPreventingUnloadAnimation();
  });
  // As the gameplay screen does when it becomes current.
  _controller->SetPaused(false);
  // Every scenario runs under the check that no level switch runs for ever, in any build.
  _controller->SetStuckSwitchGuard(true);
}

// Does nothing when no level is held. `keepFinishedLevel` is left as it was, so the next level to
// finish is held again if it is still true.
void ScenarioFixture::ReleaseFinishedLevel() {
  if (!_isHoldingFinishedLevel) return;
  _isHoldingFinishedLevel = false;
  Controller().RemoveObjectPreventingUnloadAnimation();
}

void ScenarioFixture::AddLevelText(const std::string& unitName, std::string_view text) {
  _levelTexts[unitName] = std::string(text);
}

// A level without a LevelInfo counts as allowing movement.
void ScenarioFixture::UnblockZimborIfShownInGameplay() {
  game::player::Zimbor* zimbor = GetZimbor();
  if (!unblockZimborWhenShown || !zimbor || !Controller().IsInGameplay()) return;
  const game::flow::LevelInfo* info = Controller().GetCurrentLevelInfo();
  if (!info || info->allowZimborMovement) zimbor->UnblockMovement();
}

ScenarioFixture::~ScenarioFixture() = default;

std::shared_ptr<engine::scene::UnitOperation> ScenarioFixture::RequestLevel(std::string_view text,
                                                                            const std::string& unitName) {
  _levelTexts[unitName] = std::string(text);
  return Controller().LoadLevel(unitName);
}

bool ScenarioFixture::LoadLevel(std::string_view text, const std::string& unitName) {
  // Taken before the request, so that only an appearance caused by this load counts, not that of
  // an earlier level.
  const int shownBefore = _levelShownCount;
  const auto operation = RequestLevel(text, unitName);
  const bool appeared = RunUntil(
      [&] { return _levelShownCount > shownBefore || (operation->isDone && !operation->succeeded); });
  // The wait also ends with true on a failed load, so failure has to be ruled out before
  // `appeared` means anything.
  if (operation->isDone && !operation->succeeded) {
    ADD_FAILURE() << "level " << unitName << " did not load: " << operation->error << "\nlog:\n"
                  << Log().Text();
    return false;
  }
  if (!appeared) {
    ADD_FAILURE() << "level " << unitName << " did not appear within " << MAX_LOAD_SECONDS << " s\nlog:\n"
                  << Log().Text();
    return false;
  }
  return true;
}

void ScenarioFixture::RunFrames(int count) {
  loop.RunFrames(count, FRAME_SECONDS);
}

void ScenarioFixture::RunSeconds(float seconds) {
  loop.RunSeconds(seconds, FRAME_SECONDS);
}

bool ScenarioFixture::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  // Rounded up to whole frames: 10 s gives 600, 0.02 s gives 1.2 and so 2. With 0 s the condition
  // is checked once and no frame runs.
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds / FRAME_SECONDS));
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (condition()) return true;
    loop.Tick(FRAME_SECONDS);
  }
  // Catches a condition that the very last frame made true.
  return condition();
}

Tile* ScenarioFixture::FindTile(const std::string& label) const {
  return FindLabelled<Tile>(scene, label);
}

Tool* ScenarioFixture::FindTool(const std::string& label) const {
  return FindLabelled<Tool>(scene, label);
}

// Each coordinate is rounded to the nearest cell, halves to the even one: 0.5 belongs to cell 0,
// 1.5 to cell 2. A tile between cells is therefore still found, and the first match wins.
Tile* ScenarioFixture::TileAt(int x, int y, int z) const {
  for (Tile* tile : Tiles()) {
    const glm::vec3 position = tile->GetPosition();
    if (game::animation::RoundHalfToEven(position.x) == static_cast<float>(x) &&
        game::animation::RoundHalfToEven(position.y) == static_cast<float>(y) &&
        game::animation::RoundHalfToEven(position.z) == static_cast<float>(z)) {
      return tile;
    }
  }
  return nullptr;
}

// A move sender replaces the request entirely, so it works without Zimbor on the board. Nothing
// here checks that the move was carried out.
void ScenarioFixture::Move(TileDirection direction) {
  if (_moveSender) {
    _moveSender(direction);
    return;
  }
  game::player::Zimbor* zimbor = GetZimbor();
  if (!zimbor) {
    ADD_FAILURE() << "a move (" << direction << ") with no Zimbor on the board";
    return;
  }
  zimbor->TryMoveInDirection(direction);
}

// The first frame, run on top of `maxSeconds`, gives a move just requested the chance to start
// before idleness is tested. Having no Zimbor counts as idle, and he is looked up afresh each time
// because a level switch may replace him.
bool ScenarioFixture::RunUntilZimborIsIdle(float maxSeconds) {
  RunFrames(1);
  return RunUntil([this] { return !GetZimbor() || !GetZimbor()->IsAnimating(); }, maxSeconds);
}

void ScenarioFixture::PlayMoves(std::string_view moves, float secondsPerMove) {
  for (const char letter : moves) {
    switch (letter) {
      case 'L':
        Move(TileDirection::Left);
        break;
      case 'T':
        Move(TileDirection::Top);
        break;
      case 'R':
        Move(TileDirection::Right);
        break;
      case 'B':
        Move(TileDirection::Bottom);
        break;
      default:
        ADD_FAILURE() << "'" << letter << "' is not a move (L, T, R or B)";
        // Moves before the bad letter have already been played; the rest are dropped.
        return;
    }
    RunSeconds(secondsPerMove);
  }
}

int ScenarioFixture::CountInLog(std::string_view message) const {
  // An empty message matches everywhere and would never advance the search below, which would loop
  // for ever.
  if (message.empty()) return 0;
  int count = 0;
  const std::string& text = Log().Text();
  // Resumes after the whole match, so overlapping occurrences are not counted: "aa" is found once
  // in "aaa".
  for (std::size_t at = text.find(message); at != std::string::npos;
       at = text.find(message, at + message.size()))
    ++count;
  return count;
}

}  // namespace scenario
