/*
 * Finds or builds a child object for a mechanism and stores it in the caller's pointer, so a
 * second call returns the same object at once.
 */
#include "game/mechanisms/mechanism_part.h"

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace game::mechanisms {

using engine::scene::Object;

Object& EnsureMechanismPart(Object*& part, Object& owner, const std::string& name,
                            const std::string& materialName, const glm::vec3& localPosition) {
  if (part) return *part;
  for (engine::scene::Transform* child : owner.transform.GetChildren()) {
    // The first direct child with the name wins and keeps its own position and material;
    // localPosition and materialName apply only to a newly created part.
    if (child->GetObject().GetName() != name) continue;
    part = &child->GetObject();
    return *part;
  }
  Object& created = owner.GetScene().CreateObject(name, &owner.GetUnit());
  created.transform.SetParent(&owner.transform, false);
  created.transform.SetLocalPosition(localPosition);
  auto& renderer = created.AddBehaviour<engine::render::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::render::Material>(materialName));
  part = &created;
  return created;
}

}  // namespace game::mechanisms
