// A coloured tool block. It rests on a tile (or on other tools stacked there), glows while Zimbor or a
// mechanism holds it, can be marked not ready while a mechanism still works on it, and tells the tiles
// that asked when it is destroyed. Which tile owns it is the tiles' business.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/static_materials.h"
#include "game/board/tool_color.h"

namespace engine::scene {
class Object;
}

namespace game::board {

class Tile;

class Tool : public engine::scene::Behaviour {
 public:
  // Authored.
  float activationDuration = 0.2f;
  float deactivationDuration = 0.1f;
  ToolColor toolColor = ToolColor::Red;
  // Scratch of the move that currently carries the tool.
  glm::vec3 sourcePosition{0.0f};
  glm::vec3 destinationPosition{0.0f};
  glm::vec3 lerpOffset{0.0f};
  float sceneAnimationSpeed = 0.0f;

  Tool();
  ~Tool() override;

  // Once per tool: the colour's shared pair (made from this tool's material when it is the first of its
  // colour) and the glow toggler, which starts unlit.
  void Setup();
  void ActivateTool();
  void DeactivateTool();
  void SetIsReady(bool isReady) { _isReady = isReady; }
  bool IsReady() const { return _isReady; }
  void SetShouldBeAnimatedOnUnload(bool value) { _shouldBeAnimatedOnUnload = value; }
  bool ShouldBeAnimatedOnUnload() const { return _shouldBeAnimatedOnUnload; }
  void SnapToGrid();
  // The layer the tool rests on: its level minus 1.
  int GetEffectiveTileLevel() const;
  void AddToolDestroyedObserver(Tile& tile);
  // Tells every remembered tile that still exists, in the order they were added.
  void NotifyToolDestroyedObservers();
  // Takes over the other tool's colour and look (a colour converter); the glow goes off.
  void FetchPropertiesFromTool(const Tool& otherTool);
  // Becomes a tool of that colour wearing the mesh and material of `look` (none: the colour only).
  void TakeLookOf(ToolColor color, const engine::scene::Object* look);
  // A copy of the tool's look in the tool's own content unit, removed with the level.
  engine::scene::Object& CreateImpostor();

  const animation::ActivityShaderToggler* GetActivityToggler() const { return _activityToggler.get(); }
  // The scene's shared pair of a colour, or nullptr before its first tool of that colour was set up.
  static const StaticMaterials* GetSharedMaterials(engine::scene::Scene& scene, ToolColor color);

 private:
  // The pair of this tool's colour, made from its current shared material when missing; none for Any.
  const StaticMaterials* GetOrCreateSharedMaterials();
  void RefreshMaterials();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  std::vector<engine::WeakRef<Tile>> _toolDestroyedObservers;
  bool _isReady = true;
  bool _shouldBeAnimatedOnUnload = true;
};

}  // namespace game::board
