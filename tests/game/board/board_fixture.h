// Small boards built in code: tiles at positions with heights and turns, their colliders, tools stacked
// on them, the neighbour search and the activity set-up as the level set-up runs them, and a probe
// tile kind that records its hooks and lets a test choose what it supports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "game/board/board_colliders.h"
#include "game/board/board_layers.h"
#include "game/board/tile.h"
#include "game/board/tile_neigbors_finder.h"
#include "game/board/tool.h"
#include "game/player/zimbor.h"

namespace game::board::testing {

// A tile kind for tests: records every hook into a shared log as "<name>.<hook>", answers a chosen
// supported activity, may override its activation range, and opens the protected operations.
class ProbeTile : public Tile {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  SupportedActivity supported = SupportedActivity::None;
  std::optional<int> minimumActivationLevel;
  std::optional<int> maximumActivationLevel;
  bool isEmptyTile = false;
  // A wire-like tile: passes activity on at once.
  bool forwardsActivity = false;
  // Called from OnToolEntered, after it is logged (a mechanism reacting inside a hand-over).
  std::function<void(ProbeTile&)> onToolEntered;
  std::vector<std::string> activityChanges;

  using Tile::ActivateOutputs;
  using Tile::DeactivateOutputs;
  using Tile::GetActivableOutputs;
  using Tile::GetActivityInputs;
  using Tile::GetLocalTileDirection;
  using Tile::GetOrientedTileDirection;
  using Tile::ObserveTileBlockState;
  using Tile::ObserveTileLevel;
  using Tile::PlaySfx;
  using Tile::PlayUiSfx;
  using Tile::ReleaseBottomTool;
  using Tile::TileLevelHasChanged;

  SupportedActivity GetSupportedActivityInDirection(Tile&, TileDirection) override { return supported; }
  int GetMinimumTileLevelForActivation() const override {
    return minimumActivationLevel.value_or(Tile::GetMinimumTileLevelForActivation());
  }
  int GetMaximumTileLevelForActivation() const override {
    return maximumActivationLevel.value_or(Tile::GetMaximumTileLevelForActivation());
  }
  bool IsEmptyTile() const override { return isEmptyTile; }

 protected:
  void Record(const std::string& hook) {
    if (log) log->push_back(name + "." + hook);
  }
  void OnPreSetup() override { Record("preSetup"); }
  void OnSetup() override { Record("setup"); }
  void OnLevelStart() override { Record("levelStart"); }
  void OnZimborWillEnter() override { Record("zimborWillEnter"); }
  void OnZimborEntered() override { Record("zimborEntered"); }
  void OnZimborWillLeave() override { Record("zimborWillLeave"); }
  void OnZimborLeft() override { Record("zimborLeft"); }
  void OnToolWillEnter() override { Record("toolWillEnter"); }
  void OnToolEntered() override {
    Record("toolEntered");
    if (onToolEntered) onToolEntered(*this);
  }
  void OnToolWillLeave() override { Record("toolWillLeave"); }
  void OnToolLeft() override { Record("toolLeft"); }
  void OnToolDestroyed(Tool&) override { Record("toolDestroyed"); }
  void OnObservedTileBlocked(Tile& tile) override { Record("blocked:" + static_cast<ProbeTile&>(tile).name); }
  void OnObservedTileUnblocked(Tile& tile) override {
    Record("unblocked:" + static_cast<ProbeTile&>(tile).name);
  }
  void OnObservedTileLevelChanged(Tile& tile) override {
    Record("levelChanged:" + static_cast<ProbeTile&>(tile).name);
  }
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override {
    auto flag = [](bool value) { return value ? "1" : "0"; };
    activityChanges.push_back(std::string(flag(isActive)) + flag(isPermanentlyActive) + flag(wasActive));
    if (!forwardsActivity) return;
    if (isActive) {
      ActivateOutputs(isPermanentlyActive);
    } else {
      DeactivateOutputs();
    }
  }
};

class BoardFixture : public ::testing::Test {
 protected:
  // A probe tile whose position is the centre of its bottom cell, turned by yaw degrees about the
  // vertical axis.
  ProbeTile& AddTile(const std::string& name, glm::vec3 position, int height = 1, float yawDegrees = 0.0f) {
    engine::scene::Object& object = unit.CreateObject(name);
    object.transform.SetPosition(position);
    object.transform.SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    ProbeTile& tile = object.AddBehaviour<ProbeTile>();
    tile.name = name;
    tile.log = &log;
    tile.tileHeight = height;
    AttachTileCollider(tile);
    tiles.push_back(&tile);
    return tile;
  }

  Tool& AddTool(glm::vec3 position, ToolColor color = ToolColor::Red) {
    engine::scene::Object& object = unit.CreateObject("tool");
    object.transform.SetPosition(position);
    Tool& tool = object.AddBehaviour<Tool>();
    tool.toolColor = color;
    AttachToolCollider(tool);
    tool.Setup();
    return tool;
  }

  // Stacks tools on a tile as the level set-up attaches them: found in any order, then sorted.
  std::vector<Tool*> StackTools(Tile& tile, int count) {
    std::vector<Tool*> stack;
    for (int i = 0; i < count; ++i) {
      stack.push_back(
          &AddTool(tile.GetPosition() + glm::vec3(0.0f, static_cast<float>(tile.tileHeight + i), 0.0f)));
    }
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) tile.AddInitialTool(**it);
    tile.SortInitialTools();
    return stack;
  }

  // The level set-up's tile passes: neighbours, activity wiring, pre-set-up, set-up.
  void SetupBoard() {
    TileNeigborsFinder finder(TILE_LAYER_MASK);
    for (Tile* tile : tiles) finder.FindTileNeighbors(*tile);
    for (Tile* tile : tiles) tile->SetupActiveInputsAndOutputs();
    for (Tile* tile : tiles) tile->PreSetup();
    for (Tile* tile : tiles) tile->Setup();
  }

  // Zimbor standing on a tile, as the level set-up places it.
  player::Zimbor& AddZimbor(Tile& startTile) {
    engine::scene::Object& object = unit.CreateObject("Zimbor");
    object.transform.SetPosition(startTile.GetZimborPosition());
    player::Zimbor& zimbor = object.AddBehaviour<player::Zimbor>();
    zimbor.SetStartTile(startTile);
    return zimbor;
  }

  engine::scene::Scene scene;
  engine::time::FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Level");
  std::vector<Tile*> tiles;
  std::vector<std::string> log;
};

inline std::vector<std::string> NamesOf(const Tile::TileList* list) {
  std::vector<std::string> names;
  if (!list) return names;
  for (const Tile* tile : *list) names.push_back(static_cast<const ProbeTile*>(tile)->name);
  return names;
}

}  // namespace game::board::testing
