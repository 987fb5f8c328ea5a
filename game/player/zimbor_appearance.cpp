// What a mechanism asks of Zimbor's look and place when it carries him off: a copy of the cube to show
// in transit, and the tile he is handed to.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/player/zimbor.h"

namespace game::player {

using engine::render::MeshRenderer;

engine::scene::Object& Zimbor::CreateImpostor(const std::string& name) {
  engine::scene::Object& original = GetObject();
  engine::scene::Object& impostor = GetScene().CreateObject(name, &original.GetUnit());
  impostor.transform.SetPosition(original.transform.GetPosition());
  impostor.transform.SetRotation(original.transform.GetRotation());
  impostor.transform.SetLocalScale(original.transform.GetLossyScale());
  if (const MeshRenderer* renderer = original.GetBehaviour<MeshRenderer>()) {
    auto& copy = impostor.AddBehaviour<MeshRenderer>();
    copy.visible = renderer->visible;
    copy.mesh = renderer->mesh;
    // A copy of the material as it is now, whatever face it shows.
    if (const auto shown = renderer->GetSharedMaterial())
      copy.SetSharedMaterial(std::make_shared<engine::render::Material>(*shown));
  }
  return impostor;
}

void Zimbor::SetCurrentTile(board::Tile* tile, bool withWillEvents) {
  board::Tile* old = _currentTile;
  if (withWillEvents && old) old->ZimborWillLeave();
  if (old) old->ZimborLeft(true);
  // The new tile's reaction runs while the old one is still Zimbor's tile.
  if (tile) tile->ZimborEntered();
  _currentTile = tile;
}

}  // namespace game::player
