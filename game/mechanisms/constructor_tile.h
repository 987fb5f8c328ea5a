// The constructor: while powered it builds a tool and slides it out onto the tile on its output side,
// keeping at most `maxActiveTools` of its tools alive at once. It is lit while it may build more and
// dark at its limit; a tool of its own that is shredded makes room for the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/lifetime.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ConstructorTile : public board::Tile {
 public:
  // The output side is the constructor's own Top side.
  static constexpr board::TileDirection CONSTRUCTOR_OUTPUT_DIRECTION = board::TileDirection::Top;

  // Authored.
  float constructionDuration = 0.7f;
  // How many levels above the constructor's top the tool comes out.
  int32_t constructorOutputTileLevel = 0;
  // The object template of the tool it builds ("RedTool", "BlueTool", "AnyTool").
  std::string toolTemplate = "RedTool";
  int32_t maxActiveTools = 1;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // Lit while more tools may be built; may be none (the tile then makes a plain one).
  engine::scene::Object* lamp = nullptr;
  // Played as a construction starts.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  ConstructorTile();
  ~ConstructorTile() override;

  int GetActiveToolsCount() const { return _activeTools; }
  bool IsWorking() const { return _isWorking; }

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  void SetPosition(const glm::vec3& position) override;
  bool MakesTools() const override { return true; }
  // Its live tools decide whether it may build again.
  std::int32_t GetSolverState() const override { return _activeTools; }
  bool IsSettling() const override { return _isWorking; }

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnLevelUnload() override;
  void OnToolDestroyed(board::Tool& tool) override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;
  void OnObservedTileUnblocked(Tile& tile) override;
  void OnObservedTileLevelChanged(Tile& tile) override;

 private:
  Tile* GetOutputTile();
  bool CanConstruct();
  void TryConstruct();
  board::Tool* MakeTool(const glm::vec3& position);
  engine::time::Routine Construct();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  board::TileDirection _constructorOutputDirection = CONSTRUCTOR_OUTPUT_DIRECTION;
  int _activeTools = 0;
  bool _isWorking = false;
  engine::WeakRef<board::Tool> _newTool;
  glm::vec3 _newToolOffset{0.0f};
  bool _isUnloading = false;
};

}  // namespace game::mechanisms
