// Meshes and the shape builders: closed convex shapes whose every triangle and normal face outwards,
// pictures upright on the faces, and Append keeping that under moves, scales and mirrors.
#include "engine/render/mesh.h"

#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"

namespace {

using engine::render::Mesh;

// For a convex shape around the origin, outward means away from the centre.
void ExpectFacingOutwards(const Mesh& mesh, const glm::vec3& centre) {
  ASSERT_TRUE(mesh.IsValid());
  ASSERT_GT(mesh.GetTriangleCount(), 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[i]];
    const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
    const glm::vec3 facing = glm::cross(b - a, c - a);
    const glm::vec3 middle = (a + b + c) / 3.0f - centre;
    ASSERT_GT(glm::dot(facing, middle), 0.0f) << mesh.name << " triangle " << i / 3;
    ASSERT_GT(glm::dot(mesh.normals[mesh.indices[i]], middle), 0.0f) << mesh.name << " normal " << i / 3;
  }
}

TEST(MeshBuildersTest, ShapesAreClosedConvexAndFaceOutwards) {
  const std::pair<const char*, std::function<Mesh()>> shapes[] = {
      {"box",
       [] {
         return engine::render::MakeBox({1, 2, 3});
       }},
      {"bevelled box",
       [] {
         return engine::render::MakeBevelledBox({1, 0.5f, 2}, 0.1f);
       }},
      {"bevel past half the side",
       [] {
         return engine::render::MakeBevelledBox({1, 1, 1}, 5.0f);
       }},
      {"cylinder", [] { return engine::render::MakeCylinder(0.5f, 2.0f, 12); }},
  };
  for (const auto& [name, make] : shapes) {
    SCOPED_TRACE(name);
    const Mesh mesh = make();
    ExpectFacingOutwards(mesh, glm::vec3(0.0f));
  }
  // A bevelled box keeps its size: 6 faces, 12 bevels and 8 corners.
  const Mesh bevelled = engine::render::MakeBevelledBox({1, 0.5f, 2}, 0.1f);
  EXPECT_EQ(bevelled.GetTriangleCount(), 6u * 2 + 12u * 2 + 8u);
  glm::vec3 min, max;
  bevelled.GetBounds(min, max);
  EXPECT_EQ(min, glm::vec3(-0.5f, -0.25f, -1.0f));
  EXPECT_EQ(max, glm::vec3(0.5f, 0.25f, 1.0f));
}

TEST(MeshBuildersTest, FacePicturesReadUprightAndTakeTheirRectangle) {
  engine::render::BoxFaceUvs uvs = engine::render::FULL_TEXTURE_ON_EVERY_FACE;
  uvs[static_cast<std::size_t>(engine::render::BoxFace::Top)] = glm::vec4(0.5f, 0.0f, 1.0f, 0.5f);
  const Mesh box = engine::render::MakeBox({1, 1, 1}, glm::vec4(1), uvs);
  for (std::size_t i = 0; i < box.positions.size(); ++i) {
    const glm::vec3& p = box.positions[i];
    const glm::vec3& n = box.normals[i];
    if (n == glm::vec3(0, 1, 0)) {
      // Seen from above with +z up the screen: u along +x, v along +z, inside the rectangle.
      EXPECT_FLOAT_EQ(box.uvs[i].x, p.x > 0 ? 1.0f : 0.5f);
      EXPECT_FLOAT_EQ(box.uvs[i].y, p.z > 0 ? 0.5f : 0.0f);
    }
    if (n == glm::vec3(0, 0, -1)) {
      // The face a camera at rest looks at: u to the right (+x), v up (+y).
      EXPECT_FLOAT_EQ(box.uvs[i].x, p.x > 0 ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(box.uvs[i].y, p.y > 0 ? 1.0f : 0.0f);
    }
  }
}

TEST(MeshTest, AppendMovesScalesAndMirrorsPartsWithoutTurningThemInsideOut) {
  Mesh model("model");
  const Mesh part = engine::render::MakeBevelledBox({1, 1, 1}, 0.2f);
  const glm::vec3 centre(3, 0, 0);
  const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(-2, 0.5f, 1));
  const std::uint64_t before = model.GetVersion();
  model.Append(part, mirrored, glm::vec4(1, 0, 0, 1));
  EXPECT_GT(model.GetVersion(), before);
  ExpectFacingOutwards(model, centre);
  EXPECT_EQ(model.colors.front(), glm::vec4(1, 0, 0, 1));

  // A part without optional lists gets defaults for them, so the lists stay in step.
  Mesh bare;
  bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  bare.indices = {0, 1, 2};
  model.Append(bare);
  EXPECT_TRUE(model.IsValid());
  EXPECT_EQ(model.colors.back(), glm::vec4(1.0f));

  // Copies are new meshes for the device caches.
  const Mesh copy = model;
  EXPECT_NE(copy.GetId(), model.GetId());
  bare.indices.push_back(7);
  EXPECT_FALSE(bare.IsValid());
}

}  // namespace
