#include "game/presentation/decorations/encyclopedia_indicator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/unit.h"
#include "game/animation/utils.h"
#include "game/board/tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tile_models.h"

namespace game::presentation::decorations {

using engine::scene::Object;

namespace {

// A lime green no tool, wire or end tile wears, so the arrow never reads as part of the board.
const glm::vec4 INDICATOR = looks::Rgb(0x74D62E);
const glm::vec4 INDICATOR_LIT = looks::Rgb(0xD8FFB8);
// The levels' indicators swing gently: a fifth of a cell each way over a two-second cycle.
constexpr float AUTHORED_CYCLE_HEIGHT = 0.2f;
// A cell's tile lies below a point when their columns are the same cell.
constexpr float SAME_CELL = 0.5f;

std::shared_ptr<const engine::render::Mesh> ArrowMesh(looks::LookCache& looks) {
  // A down-pointing arrow: a cone with its tip at the bottom under a short shaft.
  return looks.GetMesh("decoration-encyclopedia-indicator", [] {
    return looks::MakeLathe({{0.0f, -0.3f},
                             {0.26f, 0.02f},
                             {0.26f, 0.02f},
                             {0.1f, 0.02f},
                             {0.1f, 0.02f},
                             {0.1f, 0.38f},
                             {0.1f, 0.38f},
                             {0.0f, 0.38f}},
                            20);
  });
}

void BuildIndicator(Object& object, int index) {
  looks::LookCache& looks = looks::LookCache::Of(object.GetScene());
  looks::Wear(object, ArrowMesh(looks), looks.GetMaterial("decoration-encyclopedia-indicator", [] {
    return looks::MakeMaterial(INDICATOR, INDICATOR_LIT, 0.6f);
  }));
  auto& indicator = object.AddBehaviour<EncyclopediaIndicator>();
  indicator.index = index;
  indicator.cycleHeight = AUTHORED_CYCLE_HEIGHT;
}

}  // namespace

void EncyclopediaIndicator::RegisterTemplates(engine::scene::Scene& scene) {
  for (int index = 0; index <= MAX_INDEX; ++index) {
    scene.RegisterTemplate(TEMPLATE_PREFIX + std::to_string(index),
                           [index](Object& object) { BuildIndicator(object, index); });
  }
}

void EncyclopediaIndicator::SetPhase(float phase) {
  _animationProgress = phase - std::floor(phase);
}

void EncyclopediaIndicator::SnapToGrid() {
  animation::Utils::SnapToHalfGrid(GetTransform());
}

void EncyclopediaIndicator::OnTransformChanged() {
  // Its own bobbing moves it too; only where the level puts it counts.
  if (_isMoving || _isPlaced) return;
  TakeParent();
  _hasTakenParent = true;
}

void EncyclopediaIndicator::TakeParent() {
  const glm::vec3 position = GetTransform().GetPosition();
  if (!parent) {
    // The highest tile of this unit whose column holds the point and that starts below it.
    board::Tile* below = nullptr;
    // The level's own objects: while it is being built the scene does not list them yet.
    for (const std::unique_ptr<Object>& object : GetObject().GetUnit().GetObjects()) {
      board::Tile* tile = object->GetBehaviour<board::Tile>();
      if (!tile) continue;
      const glm::vec3 at = tile->GetPosition();
      if (std::abs(at.x - position.x) >= SAME_CELL || std::abs(at.z - position.z) >= SAME_CELL) continue;
      if (at.y >= position.y) continue;
      if (!below || at.y > below->GetPosition().y) below = tile;
    }
    if (below) parent = &below->GetObject();
  }
  const Object* target = parent.Get();
  _basePosition = target ? target->transform.GetPosition() : position;
  _parentOffset = position.y - _basePosition.y;
}

void EncyclopediaIndicator::Start() {
  if (!_hasTakenParent) TakeParent();
  _isPlaced = true;
  _animationSpeed = cycleDuration > 0.0f ? 1.0f / cycleDuration : 0.0f;
  if (index == 0) SetUpWave();
}

void EncyclopediaIndicator::SetUpWave() {
  std::vector<EncyclopediaIndicator*> wave;
  for (const std::unique_ptr<Object>& object : GetObject().GetUnit().GetObjects()) {
    if (auto* indicator = object->GetBehaviour<EncyclopediaIndicator>()) wave.push_back(indicator);
  }
  std::stable_sort(
      wave.begin(), wave.end(),
      [](const EncyclopediaIndicator* a, const EncyclopediaIndicator* b) { return a->index < b->index; });
  const float count = static_cast<float>(wave.size());
  for (std::size_t k = 0; k < wave.size(); ++k) wave[k]->SetPhase(static_cast<float>(k) / (1.5f * count));
}

void EncyclopediaIndicator::LateUpdate() {
  // On real time, so it bobs on behind the menus too.
  SetPhase(_animationProgress + GetScene().GetClock().UnscaledDeltaTime() * _animationSpeed);
  // A parent that is gone leaves the indicator where it saw it last.
  if (const Object* target = parent.Get()) _basePosition = target->transform.GetPosition();
  const float lift = std::sin(glm::two_pi<float>() * _animationProgress) * cycleHeight;
  _isMoving = true;
  GetTransform().SetPosition(_basePosition + glm::vec3(0.0f, lift + _parentOffset, 0.0f));
  _isMoving = false;
}

}  // namespace game::presentation::decorations
