// Zimbor's looks: his composed face and the copies of his cube that the teleport and the wardrobe show.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/player/zimbor.h"

namespace game::player {

using engine::render::Material;
using engine::render::MeshRenderer;

IZimborFaces* IZimborFaces::Of(const engine::scene::Scene& scene) {
  return scene.GetService<IZimborFaces>();
}

void Zimbor::Start() {
  SetupTexture();
}

void Zimbor::SetupTexture() {
  IZimborFaces* faces = IZimborFaces::Of(GetScene());
  // The texture is created once. Without the faces service nothing is stored, so a later call can
  // try again.
  if (!faces || _zimborTexture) return;
  _zimborTexture = faces->CreateZimborFace();
  RefreshTexture();
}

void Zimbor::RefreshTexture() {
  IZimborFaces* faces = IZimborFaces::Of(GetScene());
  if (!faces || !_zimborTexture) return;
  if (useTestCustomization) {
    faces->ComposeTestFace(*_zimborTexture, testCustomization);
  } else {
    faces->ComposeWornFace(*_zimborTexture);
  }
  // The face is composed into the existing texture first, then put on the object; a change of face
  // needs no new texture.
  faces->Dress(GetObject(), *_zimborTexture);
}

std::string Zimbor::GetFaceTextureName() const {
  return _zimborTexture ? _zimborTexture->GetTextureName() : std::string();
}

engine::scene::Object& Zimbor::CreateImpostor(const std::string& name) {
  engine::scene::Object& impostor = GetScene().CreateObject(name);
  impostor.transform.SetPosition(GetObject().transform.GetPosition());
  impostor.transform.SetRotation(GetObject().transform.GetRotation());
  // The world scale becomes the local one, so a scale inherited from parents is kept: a local 1
  // under a parent of 0.5 gives 0.5.
  impostor.transform.SetLocalScale(GetObject().transform.GetLossyScale());
  auto& renderer = impostor.AddBehaviour<MeshRenderer>();
  if (const MeshRenderer* own = GetObject().GetBehaviour<MeshRenderer>()) {
    renderer.mesh = own->mesh;
    // The material is copied, so a change to the impostor's does not show on Zimbor.
    if (own->GetSharedMaterial()) renderer.SetMaterial(std::make_shared<Material>(*own->GetSharedMaterial()));
  }
  return impostor;
}

// Unlike CreateImpostor, this sets no position, rotation or scale, so placing the object is left
// to the caller.
engine::scene::Object& Zimbor::CreateWardrobeImpostor(const std::string& name) {
  engine::scene::Object& impostor = GetScene().CreateObject(name);
  auto& renderer = impostor.AddBehaviour<MeshRenderer>();
  const MeshRenderer* own = GetObject().GetBehaviour<MeshRenderer>();
  if (own) renderer.mesh = own->mesh;
  // The authored material comes first, then Zimbor's own, then a default one. The base is copied
  // before the face texture is set, which leaves the source untouched.
  std::shared_ptr<Material> base = wardrobeMaterial;
  if (!base && own) base = own->GetSharedMaterial();
  auto material = base ? std::make_shared<Material>(*base) : std::make_shared<Material>();
  if (_zimborTexture) material->SetTexture("_MainTex", _zimborTexture->GetTextureName());
  renderer.SetMaterial(std::move(material));
  return impostor;
}

}  // namespace game::player
