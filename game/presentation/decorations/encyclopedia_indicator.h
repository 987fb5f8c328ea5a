// A marker that floats above a tile of an encyclopedia level and bobs up and down, pointing at the
// mechanism the entry is about. Levels place one with a decoration named after its place in the wave,
// `EncyclopediaIndicator0`, `EncyclopediaIndicator1`, ...: it floats over the tile below it and follows
// that tile wherever it goes (a lift, a drop). The first of them spreads the phases, so a row of them
// bobs as a wave.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace game::presentation::decorations {

class EncyclopediaIndicator : public engine::scene::Behaviour {
 public:
  static constexpr const char* TEMPLATE_PREFIX = "EncyclopediaIndicator";
  // Templates EncyclopediaIndicator0 to EncyclopediaIndicator<MAX_INDEX>.
  static constexpr int MAX_INDEX = 15;

  // Authored.
  // The object it floats above; the tile below it when the level does not say.
  engine::WeakRef<engine::scene::Object> parent;
  // Its place in the wave; the one at 0 sets the wave up.
  int index = 0;
  float cycleDuration = 2.0f;
  float cycleHeight = 1.0f;

  // The point of the cycle it is at, from 0 to 1.
  void SetPhase(float phase);
  float GetPhase() const { return _animationProgress; }
  float GetParentOffset() const { return _parentOffset; }
  // An editing aid: onto the half grid.
  void SnapToGrid();
  // It bobs all the time; these are here for the levels' own scripts and do nothing.
  void StartAnimation() {}
  void StopAnimation() {}

  void Start() override;
  void LateUpdate() override;
  void OnTransformChanged() override;

  static void RegisterTemplates(engine::scene::Scene& scene);

 private:
  // The parent and the height above it, taken where the level placed the indicator (before the
  // level's appearing moves the tiles).
  void TakeParent();
  void SetUpWave();

  float _animationSpeed = 0.5f;
  float _animationProgress = 0.0f;
  float _parentOffset = 0.0f;
  // Where the parent was last seen (the indicator's own place without one).
  glm::vec3 _basePosition{0.0f};
  // Placed by the level (its transform set before its first frame), then running.
  bool _hasTakenParent = false;
  bool _isPlaced = false;
  bool _isMoving = false;
};

}  // namespace game::presentation::decorations
