/*
 * Reacts to Zimbor arriving and to the level being hidden. Arrival ends either the chapter or the
 * level, never both, and tells the guest before the level flow. Set-up must run first, because the
 * unload animation uses the highlight object and the material and property id fetched there; it
 * copes with either the object or the material being absent.
 */
#include "game/mechanisms/end_tile.h"

#include <glm/glm.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/board/level_events.h"
#include "game/board/zimbor_guest.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using engine::render::Material;
using engine::render::MeshRenderer;

void EndTile::OnSetup() {
  EnsureMechanismPart(highlightObject, GetObject(), "Highlight", "EndTileHighlight",
                      glm::vec3(0.0f, static_cast<float>(tileHeight) - 0.5f, 0.0f));
  // The glow animates a copy of its own, so other glows of the level keep their look.
  if (MeshRenderer* renderer = highlightObject->GetBehaviour<MeshRenderer>()) {
    _highlightObjectMaterial = renderer->GetMaterial();
  }
  _materialScaleId = Material::PropertyToID("_Scale");
}

void EndTile::OnLevelUnloadDelay(float progress) {
  if (!highlightObject) return;
  // The fourth power holds the stretch back until late: with endScale 3, progress 0.5 gives 0.0625
  // and a scale of only 1.125, while progress 1 gives 3.
  const float p2 = progress * progress;
  const float scale = glm::mix(1.0f, endScale, p2 * p2);
  highlightObject->transform.SetLocalScale(glm::vec3(1.0f, scale, 1.0f));
  if (_highlightObjectMaterial) _highlightObjectMaterial->SetFloat(_materialScaleId, scale);
}

void EndTile::OnZimborEntered() {
  // Zimbor must arrive on the tile itself, not standing on its tool.
  if (!IsToolNotPresent()) return;
  if (chapterEnding) {
    if (!silentEnding) PlayUiSfx(sfx);
    if (board::ILevelEvents* level = board::ILevelEvents::Of(GetScene())) level->ReachChapterEnd();
    return;
  }
  if (!silentEnding) PlaySfx(sfx);
  if (board::ZimborGuest* zimbor = board::ZimborGuest::Of(GetScene())) zimbor->OnLevelCompleted(silentEnding);
  if (board::ILevelEvents* level = board::ILevelEvents::Of(GetScene())) level->FinishLevel(silentEnding);
}

}  // namespace game::mechanisms
