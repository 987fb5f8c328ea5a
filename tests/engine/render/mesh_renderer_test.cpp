// Materials and the renderer's material slot: parameter ids, copies, and when a renderer makes its
// own per-object copy.
#include "engine/render/mesh_renderer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace {

using engine::render::Material;
using engine::render::MeshRenderer;

// A value set by id must be readable by name and the other way round, so the test writes
// "_Activity" through its id and later reads it back through the string.
TEST(MaterialTest, ParametersByNameAndIdAreTheSameAndCopiesAreIndependent) {
  const int activity = Material::PropertyToID("_Activity");
  EXPECT_EQ(Material::PropertyToID("_Activity"), activity);
  EXPECT_NE(Material::PropertyToID("_Color"), activity);
  EXPECT_EQ(Material::PropertyName(activity), "_Activity");
  // An id that was never handed out gives an empty name.
  EXPECT_EQ(Material::PropertyName(-1), "");

  Material shared("tile");
  EXPECT_FALSE(shared.HasProperty(activity));
  // Reading a parameter that was never set yields zero, so callers need HasProperty to tell unset
  // from a stored 0.
  EXPECT_EQ(shared.GetFloat(activity), 0.0f);
  shared.SetFloat(activity, 0.5f);
  shared.SetColor("_Color", glm::vec4(1, 0, 0, 1));
  shared.SetVector("_UVOffset", glm::vec4(0.25f, 0, 0, 0));
  shared.SetTexture("_MainTex", "face");
  EXPECT_EQ(shared.GetFloat("_Activity"), 0.5f);
  EXPECT_TRUE(shared.HasProperty("_Color"));
  EXPECT_EQ(shared.GetVector("_UVOffset").x, 0.25f);
  EXPECT_EQ(shared.GetTexture("_MainTex"), "face");

  // The copy constructor duplicates the values: writing 1.0 to the copy leaves 0.5 in the source.
  auto copy = std::make_shared<Material>(shared);
  copy->SetFloat(activity, 1.0f);
  EXPECT_EQ(shared.GetFloat(activity), 0.5f);

  Material other("other");
  // Only the parameters come across, not the name; the source is the copy, so the expected value
  // is 1.0 rather than 0.5.
  other.CopyPropertiesFrom(*copy);
  EXPECT_EQ(other.name, "other");
  EXPECT_EQ(other.GetFloat(activity), 1.0f);
  EXPECT_EQ(other.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST(MeshRendererTest, OwnMaterialIsCopiedOnceAndAgainAfterASharedOneWasPutOn) {
  engine::scene::Scene scene;
  MeshRenderer& renderer = scene.CreateUnit("Level").CreateObject("tile").AddBehaviour<MeshRenderer>();
  auto shared = std::make_shared<Material>("shared");
  shared->SetFloat("_Activity", 0.25f);
  renderer.SetSharedMaterial(shared);
  EXPECT_FALSE(renderer.HasOwnMaterial());

  // The first GetMaterial clones the shared material, 0.25 included, and puts the clone in the
  // slot, so GetSharedMaterial returns it too; later calls reuse it.
  const auto own = renderer.GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetFloat("_Activity"), 0.25f);
  EXPECT_EQ(renderer.GetSharedMaterial(), own);
  EXPECT_TRUE(renderer.HasOwnMaterial());
  EXPECT_EQ(renderer.GetMaterial(), own);

  renderer.SetSharedMaterial(shared);
  EXPECT_FALSE(renderer.HasOwnMaterial());
  // The local pointer still holds the first copy, so the new one cannot land at the same address
  // and pass for it.
  const auto fresh = renderer.GetMaterial();
  EXPECT_NE(fresh, own);

  // A kept copy put back on counts as the renderer's own again.
  renderer.SetSharedMaterial(shared);
  renderer.SetMaterial(own);
  EXPECT_TRUE(renderer.HasOwnMaterial());
  EXPECT_EQ(renderer.GetMaterial(), own);

  // With no material ever assigned, GetMaterial still returns one to write to.
  MeshRenderer& bare = scene.CreateObject("bare").AddBehaviour<MeshRenderer>();
  EXPECT_NE(bare.GetMaterial(), nullptr);
}

}  // namespace
