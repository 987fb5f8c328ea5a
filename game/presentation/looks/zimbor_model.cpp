/*
 * Dresses an object as a cube with a face on one side. The face direction is reduced to one of six
 * box sides, which decides both the mesh's cache key and the side whose texture coordinates cover
 * the whole picture. The material does not depend on the direction, so one serves all six meshes.
 */
#include "game/presentation/looks/zimbor_model.h"

#include <cmath>
#include <string>

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/player/zimbor.h"
#include "game/presentation/looks/face_texture.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/shapes.h"

namespace game::presentation::looks {

using engine::render::BoxFace;
using engine::render::BoxFaceUvs;
using engine::render::Material;
using engine::render::Mesh;

namespace {

constexpr float ZIMBOR_ROUND = 0.17f;

// The axis with the largest absolute part wins and its sign picks the side: (0, -1, 0) gives
// Bottom. Ties go to x, then y, so (0, 1, 1) gives Top and a zero vector gives Right.
BoxFace FaceSide(const glm::vec3& direction) {
  const glm::vec3 size = glm::abs(direction);
  if (size.x >= size.y && size.x >= size.z) return direction.x >= 0.0f ? BoxFace::Right : BoxFace::Left;
  if (size.y >= size.z) return direction.y >= 0.0f ? BoxFace::Top : BoxFace::Bottom;
  return direction.z >= 0.0f ? BoxFace::Front : BoxFace::Back;
}

}  // namespace

std::shared_ptr<const Mesh> GetZimborMesh(LookCache& looks, const glm::vec3& faceDirection) {
  const BoxFace side = FaceSide(faceDirection);
  return looks.GetMesh("zimbor/" + std::to_string(static_cast<int>(side)), [side] {
    BoxFaceUvs uvs;
    uvs.fill(SKIN_AREA);
    uvs[static_cast<std::size_t>(side)] = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return MakeRoundedBox(glm::vec3(ZIMBOR_SIZE), ZIMBOR_ROUND, 4, uvs);
  });
}

std::shared_ptr<Material> GetZimborMaterial(LookCache& looks) {
  // The result is dropped, so the call is there for its effect; being outside the builder, it runs
  // whatever the cache holds.
  GetDefaultFace();
  return looks.GetMaterial("zimbor", [] {
    Material material;
    material.SetColor("_Color", glm::vec4(1.0f));
    material.SetTexture("_MainTex", DEFAULT_FACE_TEXTURE);
    material.SetFloat("_Emission", 0.0f);
    material.SetFloat("_Rim", 0.1f);
    return material;
  });
}

void DressZimbor(engine::scene::Object& object) {
  auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
  if (!renderer) renderer = &object.AddBehaviour<engine::render::MeshRenderer>();
  // A mesh marks the object as dressed: from then on the material stays too, even if the face
  // direction has changed.
  if (renderer->mesh) return;
  const player::Zimbor* zimbor = object.GetBehaviour<player::Zimbor>();
  LookCache& looks = LookCache::Of(object.GetScene());
  renderer->mesh = GetZimborMesh(looks, zimbor ? zimbor->faceDirection : glm::vec3(0.0f, 1.0f, 0.0f));
  renderer->SetSharedMaterial(GetZimborMaterial(looks));
}

}  // namespace game::presentation::looks
