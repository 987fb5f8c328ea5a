/*
 * Gives a tool block its look and its glow. Setup hands the colour's shared off and on materials
 * to a toggler, which ActivateTool and DeactivateTool then switch; until Setup has run, those two
 * do nothing. A change of colour goes through TakeLookOf, which takes over mesh and material
 * before RefreshMaterials gives the same toggler the new colour's pair. Tiles watch the tool
 * through weak references, so either side may go first.
 */
#include "game/board/tool.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/animation/utils.h"
#include "game/board/shared_materials.h"
#include "game/board/tile.h"
#include "game/board/tile_level.h"

namespace game::board {

using engine::render::Material;
using engine::render::MeshRenderer;

Tool::Tool() = default;

Tool::~Tool() = default;

namespace {

// The look of a colour's pair; none for Any.
const char* LookOf(ToolColor color) {
  switch (color) {
    case ToolColor::Red:
      return "tool-red";
    case ToolColor::Blue:
      return "tool-blue";
    case ToolColor::Any:
      break;
  }
  return nullptr;
}

}  // namespace

const StaticMaterials* Tool::GetSharedMaterials(engine::scene::Scene& scene, ToolColor color) {
  const char* look = LookOf(color);
  return look ? SharedMaterials::Of(scene).Find(look) : nullptr;
}

const StaticMaterials* Tool::GetOrCreateSharedMaterials() {
  const char* look = LookOf(toolColor);
  if (!look) return nullptr;
  // The maker runs only while the colour has no pair, so the first tool of a colour sets the look
  // for later ones in the scene. Without a renderer or material, a plain "Tool" material serves as
  // the base.
  return &SharedMaterials::Of(GetScene()).GetOrMake(look, [this] {
    const MeshRenderer* renderer = GetObject().GetBehaviour<MeshRenderer>();
    const std::shared_ptr<Material> base = renderer ? renderer->GetSharedMaterial() : nullptr;
    return StaticMaterials(base ? *base : Material("Tool"), 1.0f);
  });
}

void Tool::Setup() {
  const StaticMaterials* pair = GetOrCreateSharedMaterials();
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  if (pair) {
    // First means unlit and second lit throughout, which is why the deactivation time goes into
    // the first duration below.
    _activityToggler->firstMaterial = pair->offMaterial;
    _activityToggler->secondMaterial = pair->onMaterial;
  }
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->Setup(GetObject(), false);
  // A tool starts unlit.
  _activityToggler->SetInitialState(true);
}

void Tool::ActivateTool() {
  if (_activityToggler) _activityToggler->SetSecond();
}

void Tool::DeactivateTool() {
  if (_activityToggler) _activityToggler->SetFirst();
}

void Tool::SnapToGrid() {
  animation::Utils::SnapToGrid(GetTransform());
}

int Tool::GetEffectiveTileLevel() const {
  return TileLevel::GetLevel(GetTransform().GetPosition()) - 1;
}

void Tool::AddToolDestroyedObserver(Tile& tile) {
  _toolDestroyedObservers.emplace_back(&tile);
}

void Tool::NotifyToolDestroyedObservers() {
  // A copy: an observer may ask to watch another tool meanwhile, or this one again.
  const std::vector<engine::WeakRef<Tile>> observers = _toolDestroyedObservers;
  for (const auto& observer : observers) {
    // Each reference is resolved just before its call, so a tile destroyed by an earlier observer
    // is skipped too.
    if (Tile* tile = observer.Get()) tile->ToolDestroyed(*this);
  }
}

void Tool::FetchPropertiesFromTool(const Tool& otherTool) {
  // With equal colours nothing is touched, so a glowing tool keeps its glow.
  if (otherTool.toolColor == toolColor) return;
  TakeLookOf(otherTool.toolColor, &otherTool.GetObject());
}

void Tool::TakeLookOf(ToolColor color, const engine::scene::Object* look) {
  // Set before RefreshMaterials, which picks the pair by this field.
  toolColor = color;
  MeshRenderer* renderer = GetObject().GetBehaviour<MeshRenderer>();
  const MeshRenderer* otherRenderer = look ? look->GetBehaviour<MeshRenderer>() : nullptr;
  if (renderer && otherRenderer) {
    // The mesh carries the colour's mark, so a player who cannot tell red from blue sees the change.
    if (otherRenderer->mesh) renderer->mesh = otherRenderer->mesh;
    if (otherRenderer->GetSharedMaterial()) {
      renderer->GetMaterial()->CopyPropertiesFrom(*otherRenderer->GetSharedMaterial());
    }
  }
  RefreshMaterials();
}

void Tool::RefreshMaterials() {
  // Fetched ahead of the toggler check, so the colour's pair is made even for a tool that has not
  // been set up.
  const StaticMaterials* pair = GetOrCreateSharedMaterials();
  if (!_activityToggler) return;
  if (pair) {
    _activityToggler->UpdateMaterials(pair->offMaterial, pair->onMaterial);
  } else {
    _activityToggler->UpdateMaterials(nullptr, nullptr);
  }
  _activityToggler->SetInitialState(true);
}

engine::scene::Object& Tool::CreateImpostor() {
  engine::scene::Object& original = GetObject();
  engine::scene::Object& impostor =
      GetScene().CreateObject(original.GetName() + " impostor", &original.GetUnit());
  impostor.transform.SetPosition(original.transform.GetPosition());
  impostor.transform.SetRotation(original.transform.GetRotation());
  // The world scale becomes the local one, as the impostor is not placed under the original's
  // parent here.
  impostor.transform.SetLocalScale(original.transform.GetLossyScale());
  // Only the renderer is carried over, not the Tool behaviour; a tool without a renderer gives an
  // empty object.
  if (const MeshRenderer* renderer = original.GetBehaviour<MeshRenderer>()) {
    auto& copy = impostor.AddBehaviour<MeshRenderer>();
    copy.visible = renderer->visible;
    copy.mesh = renderer->mesh;
    copy.SetSharedMaterial(renderer->GetSharedMaterial());
  }
  return impostor;
}

}  // namespace game::board
