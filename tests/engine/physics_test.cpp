// Ray casts against box colliders: what is hit, in which order, and how colliders that move, switch off
// or go away are followed.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"

namespace {

using engine::physics::ALL_LAYERS;
using engine::physics::BoxCollider;
using engine::physics::LayerBit;
using engine::physics::PhysicsWorld;
using engine::physics::Ray;
using engine::physics::RaycastHit;
using engine::scene::Object;

constexpr float RAY_LENGTH = 40.0f;
constexpr float RAY_HALF_LENGTH = 20.0f;

class PhysicsTest : public ::testing::Test {
 protected:
  BoxCollider& AddTile(const glm::vec3& position, int layer = 0, const glm::vec3& size = glm::vec3(1.0f),
                       const glm::vec3& center = glm::vec3(0.0f)) {
    Object& object = unit.CreateObject("tile");
    object.transform.SetPosition(position);
    auto& collider = object.AddBehaviour<BoxCollider>();
    collider.size = size;
    collider.center = center;
    collider.layer = layer;
    return collider;
  }

  // A ray as the neighbour search casts it: down through the column at (x, z) from 20 above level 0.
  static Ray DownAt(float x, float z) {
    return {glm::vec3(x, RAY_HALF_LENGTH, z), glm::vec3(0.0f, -1.0f, 0.0f)};
  }

  std::vector<RaycastHit> CastAll(const Ray& ray, float maxDistance = RAY_LENGTH, int bufferSize = 16,
                                  engine::physics::LayerMask mask = ALL_LAYERS) {
    std::vector<RaycastHit> hits(bufferSize);
    hits.resize(physics().RaycastAll(ray, maxDistance, mask, hits));
    return hits;
  }

  PhysicsWorld& physics() { return scene.GetPhysics(); }

  engine::scene::Scene scene;
  engine::scene::Unit& unit = scene.CreateUnit("Test");
};

TEST_F(PhysicsTest, ColumnIsHitNearestFirstWithPointNormalAndDistance) {
  BoxCollider& floor = AddTile({2, 0, 3});
  BoxCollider& bridge = AddTile({2, 3, 3});
  AddTile({3, 0, 3});  // the next column: not on the ray

  const auto hits = CastAll(DownAt(2, 3));

  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, &bridge);
  EXPECT_FLOAT_EQ(hits[0].distance, RAY_HALF_LENGTH - 3.5f);
  EXPECT_EQ(hits[0].point, glm::vec3(2, 3.5f, 3));
  EXPECT_EQ(hits[0].normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(hits[1].collider, &floor);
  EXPECT_FLOAT_EQ(hits[1].distance, RAY_HALF_LENGTH - 0.5f);

  RaycastHit first;
  ASSERT_TRUE(physics().Raycast(DownAt(2, 3), RAY_LENGTH, ALL_LAYERS, first));
  EXPECT_EQ(first.collider, &bridge);
}

TEST_F(PhysicsTest, MissesReportNothing) {
  AddTile({0, 0, 0});
  RaycastHit hit;
  hit.collider = reinterpret_cast<BoxCollider*>(&hit);  // must stay untouched on a miss

  EXPECT_FALSE(physics().Raycast(DownAt(1, 0), RAY_LENGTH, ALL_LAYERS, hit));
  EXPECT_EQ(hit.collider, reinterpret_cast<BoxCollider*>(&hit));
  EXPECT_TRUE(CastAll(DownAt(0, 1)).empty());
  EXPECT_TRUE(CastAll(DownAt(-40, 100)).empty());  // far beyond every filled cell
  // Pointing away from the tile, and a direction of zero length.
  EXPECT_TRUE(CastAll({glm::vec3(0, 2, 0), glm::vec3(0, 1, 0)}).empty());
  EXPECT_TRUE(CastAll({glm::vec3(0, 2, 0), glm::vec3(0.0f)}).empty());
}

TEST_F(PhysicsTest, OnlyLayersInTheMaskAreHit) {
  BoxCollider& low = AddTile({0, 0, 0}, 1);
  BoxCollider& high = AddTile({0, 1, 0}, 2);
  AddTile({0, 2, 0}, 40);  // no such layer: never hit

  EXPECT_EQ(CastAll(DownAt(0, 0)).size(), 2u);
  const auto onlyLow = CastAll(DownAt(0, 0), RAY_LENGTH, 16, LayerBit(1));
  ASSERT_EQ(onlyLow.size(), 1u);
  EXPECT_EQ(onlyLow[0].collider, &low);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(DownAt(0, 0), RAY_LENGTH, LayerBit(2) | LayerBit(5), hit));
  EXPECT_EQ(hit.collider, &high);
  EXPECT_TRUE(CastAll(DownAt(0, 0), RAY_LENGTH, 16, LayerBit(0)).empty());
}

TEST_F(PhysicsTest, MaxDistanceIsInclusiveAndMeasuredInWorldUnits) {
  AddTile({0, 0, 0});  // top face 19.5 below the ray's origin
  struct Case {
    glm::vec3 direction;
    float maxDistance;
    bool hit;
  };
  for (const Case& c : {Case{{0, -1, 0}, 19.5f, true}, Case{{0, -1, 0}, 19.4f, false},
                        Case{{0, -8, 0}, 19.5f, true}, Case{{0, -8, 0}, 19.4f, false}}) {
    const auto hits = CastAll({glm::vec3(0, RAY_HALF_LENGTH, 0), c.direction}, c.maxDistance);
    EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.direction.y << " " << c.maxDistance;
    if (!hits.empty()) {
      EXPECT_FLOAT_EQ(hits[0].distance, 19.5f);
    }
  }
}

TEST_F(PhysicsTest, BufferSmallerThanTheHitsKeepsTheNearest) {
  std::vector<BoxCollider*> column;
  for (int y = 0; y < 6; ++y) column.push_back(&AddTile({4, y, 4}));

  const auto hits = CastAll(DownAt(4, 4), RAY_LENGTH, 2);

  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, column[5]);
  EXPECT_EQ(hits[1].collider, column[4]);
}

TEST_F(PhysicsTest, TallTileIsHitOnceAtItsTop) {
  BoxCollider& tall = AddTile({0, 0, 0}, 0, {1, 3, 1}, {0, 1, 0});  // spans levels 0 to 2

  const auto hits = CastAll(DownAt(0, 0));

  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, &tall);
  EXPECT_FLOAT_EQ(hits[0].point.y, 2.5f);
}

TEST_F(PhysicsTest, RayStartingInsideABoxHitsItAtDistanceZero) {
  BoxCollider& box = AddTile({0, 0, 0});
  BoxCollider& below = AddTile({0, -1, 0});

  const auto hits = CastAll({glm::vec3(0.1f, 0.2f, 0.0f), glm::vec3(0, -1, 0)});

  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, &box);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, glm::vec3(0.1f, 0.2f, 0.0f));
  EXPECT_EQ(hits[0].normal, glm::vec3(0.0f));  // no face was crossed
  EXPECT_EQ(hits[1].collider, &below);
}

TEST_F(PhysicsTest, NormalIsTheAxisOfTheFaceEntered) {
  AddTile({0, 0, 0});
  struct Case {
    glm::vec3 origin;
    glm::vec3 direction;
    glm::vec3 normal;
  };
  for (const Case& c : {Case{{-5, 0, 0}, {1, 0, 0}, {-1, 0, 0}}, Case{{5, 0.2f, 0}, {-1, 0, 0}, {1, 0, 0}},
                        Case{{0, 0, -5}, {0, 0, 1}, {0, 0, -1}}, Case{{0, -5, 0}, {0, 1, 0}, {0, -1, 0}},
                        Case{{-3, 0.4f, -2.9f}, {1, 0, 1}, {-1, 0, 0}}}) {
    const auto hits = CastAll({c.origin, c.direction});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].normal, c.normal);
  }
}

TEST_F(PhysicsTest, MovedCollidersAreFoundAtTheirNewPlace) {
  BoxCollider& tile = AddTile({0, 0, 0});
  ASSERT_EQ(CastAll(DownAt(0, 0)).size(), 1u);  // filed at its first place

  tile.GetTransform().SetPosition({5, 1, 0});
  EXPECT_TRUE(CastAll(DownAt(0, 0)).empty());
  const auto hits = CastAll(DownAt(5, 0));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].distance, RAY_HALF_LENGTH - 1.5f);

  // A move inside the same cell still updates the box.
  tile.GetTransform().SetPosition({5, 1.25f, 0});
  EXPECT_FLOAT_EQ(CastAll(DownAt(5, 0))[0].distance, RAY_HALF_LENGTH - 1.75f);
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParent) {
  Object& platform = unit.CreateObject("platform");
  BoxCollider& tile = AddTile({0, 0, 0});
  tile.GetTransform().SetParent(&platform.transform);
  ASSERT_EQ(CastAll(DownAt(0, 0)).size(), 1u);

  platform.transform.SetPosition({0, 0, 7});

  EXPECT_TRUE(CastAll(DownAt(0, 0)).empty());
  EXPECT_EQ(CastAll(DownAt(0, 7)).size(), 1u);
}

TEST_F(PhysicsTest, ShapeAndLayerChangedThroughSettersAreFollowed) {
  BoxCollider& tile = AddTile({0, 0, 0});
  ASSERT_EQ(CastAll(DownAt(0, 0)).size(), 1u);

  tile.SetSize({3, 1, 1});  // now reaches the columns beside it
  EXPECT_EQ(CastAll(DownAt(1, 0)).size(), 1u);
  tile.SetCenter({0, 0, 4});
  EXPECT_TRUE(CastAll(DownAt(1, 0)).empty());
  EXPECT_EQ(CastAll(DownAt(1, 4)).size(), 1u);
  tile.SetLayer(3);
  EXPECT_TRUE(CastAll(DownAt(1, 4), RAY_LENGTH, 16, LayerBit(0)).empty());
  EXPECT_EQ(CastAll(DownAt(1, 4), RAY_LENGTH, 16, LayerBit(3)).size(), 1u);
}

TEST_F(PhysicsTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  BoxCollider& disabled = AddTile({0, 0, 0});
  BoxCollider& inactive = AddTile({1, 0, 0});
  BoxCollider& underInactiveParent = AddTile({2, 0, 0});
  BoxCollider& destroyed = AddTile({3, 0, 0});
  Object& parent = unit.CreateObject("parent");
  underInactiveParent.GetTransform().SetParent(&parent.transform);
  ASSERT_EQ(physics().ColliderCount(), 4u);
  for (int x = 0; x < 4; ++x) ASSERT_EQ(CastAll(DownAt(x, 0)).size(), 1u);

  disabled.SetEnabled(false);
  inactive.GetObject().SetActive(false);
  parent.SetActive(false);
  scene.Destroy(destroyed.GetObject());
  EXPECT_EQ(CastAll(DownAt(3, 0)).size(), 1u);  // destruction waits for the end of the frame
  scene.FlushDestroyed();

  for (int x = 0; x < 4; ++x) EXPECT_TRUE(CastAll(DownAt(x, 0)).empty()) << x;
  EXPECT_EQ(physics().ColliderCount(), 3u);

  disabled.SetEnabled(true);
  inactive.GetObject().SetActive(true);
  parent.SetActive(true);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(CastAll(DownAt(x, 0)).size(), 1u) << x;
}

TEST_F(PhysicsTest, DestroyedBehaviourAloneLeavesTheWorld) {
  BoxCollider& tile = AddTile({0, 0, 0});
  scene.Destroy(tile);
  scene.FlushDestroyed();
  EXPECT_EQ(physics().ColliderCount(), 0u);
  EXPECT_TRUE(CastAll(DownAt(0, 0)).empty());
}

TEST_F(PhysicsTest, QuarterTurnsKeepTheBoxExact) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 size;
    glm::vec3 worldSize;
  };
  for (const Case& c : {Case{{0, 90, 0}, {1, 1, 3}, {3, 1, 1}}, Case{{90, 0, 0}, {1, 1, 3}, {1, 3, 1}},
                        Case{{0, 270, 90}, {2, 1, 3}, {3, 2, 1}}, Case{{0, 180, 0}, {1, 2, 3}, {1, 2, 3}}}) {
    BoxCollider& tile = AddTile({4, 2, -3}, 0, c.size);
    tile.GetTransform().SetEulerAngles(c.degrees);
    const auto bounds = tile.GetWorldBounds();
    EXPECT_EQ(bounds.GetSize(), c.worldSize) << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z;
    EXPECT_EQ(bounds.GetCenter(), glm::vec3(4, 2, -3));
  }
}

TEST_F(PhysicsTest, ScaledAndOffsetBoxesFollowTheTransform) {
  BoxCollider& tile = AddTile({1, 0, 0}, 0, {1, 1, 1}, {0, 0.5f, 0});
  tile.GetTransform().SetLocalScale({2, 2, 2});
  const auto bounds = tile.GetWorldBounds();
  EXPECT_EQ(bounds.min, glm::vec3(0, 0, -1));
  EXPECT_EQ(bounds.max, glm::vec3(2, 2, 1));
}

TEST_F(PhysicsTest, HugeCollidersAreHitWherever) {
  AddTile({0, -1, 0}, 0, {10000, 1, 10000});  // a backdrop far larger than any board
  AddTile({0, 0, 0});
  EXPECT_EQ(CastAll(DownAt(0, 0)).size(), 2u);
  EXPECT_EQ(CastAll(DownAt(4000, -4000)).size(), 1u);
  EXPECT_EQ(CastAll(DownAt(6000, 0)).size(), 0u);
}

TEST_F(PhysicsTest, UnboundedDistanceAndOddRaysStayFinite) {
  AddTile({0, 0, 0});
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(CastAll(DownAt(0, 0), inf).size(), 1u);
  EXPECT_TRUE(CastAll(DownAt(0, 0), -1.0f).empty());
  EXPECT_TRUE(CastAll({glm::vec3(inf, 0, 0), glm::vec3(-1, 0, 0)}).empty());
  EXPECT_TRUE(CastAll({glm::vec3(0, 5, 0), glm::vec3(0, std::nanf(""), 0)}).empty());
}

// The same answers as testing every collider, for boxes and rays in every direction; the buffer limit
// must still return the nearest ones.
TEST_F(PhysicsTest, AgreesWithTestingEveryCollider) {
  engine::random::Random random(7);
  std::vector<BoxCollider*> colliders;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 position(random.Range(-6.0f, 6.0f), random.Range(-3.0f, 3.0f), random.Range(-6.0f, 6.0f));
    const glm::vec3 size(random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f));
    colliders.push_back(&AddTile(position, random.Range(0, 2), size));
    if (i % 3 == 0) colliders.back()->GetTransform().SetEulerAngles({0, 90.0f * random.Range(0, 4), 0});
  }

  auto reference = [&](const Ray& ray, float maxDistance, engine::physics::LayerMask mask) {
    std::vector<float> distances;
    const glm::vec3 direction = glm::normalize(ray.direction);
    for (BoxCollider* collider : colliders) {
      if ((LayerBit(collider->layer) & mask) == 0) continue;
      const auto bounds = collider->GetWorldBounds();
      float enter = 0.0f;
      float exit = maxDistance;
      for (int axis = 0; axis < 3; ++axis) {
        const float t0 = (bounds.min[axis] - ray.origin[axis]) / direction[axis];
        const float t1 = (bounds.max[axis] - ray.origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
      }
      if (enter <= exit) distances.push_back(enter);
    }
    std::sort(distances.begin(), distances.end());
    return distances;
  };

  auto compare = [&](int pass) {
    for (int i = 0; i < 300; ++i) {
      const Ray ray{{random.Range(-12.0f, 12.0f), random.Range(-8.0f, 8.0f), random.Range(-12.0f, 12.0f)},
                    {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}};
      const float maxDistance = random.Range(1.0f, 30.0f);
      const auto mask = i % 4 == 0 ? LayerBit(1) : ALL_LAYERS;
      const std::vector<float> expected = reference(ray, maxDistance, mask);
      for (int bufferSize : {3, 64}) {
        const auto hits = CastAll(ray, maxDistance, bufferSize, mask);
        ASSERT_EQ(hits.size(), std::min<std::size_t>(expected.size(), bufferSize)) << pass << " ray " << i;
        for (std::size_t h = 0; h < hits.size(); ++h) {
          EXPECT_NEAR(hits[h].distance, expected[h], 1e-4f) << pass << " ray " << i << " hit " << h;
          auto bounds = hits[h].collider->GetWorldBounds();
          bounds.min -= 1e-3f;
          bounds.max += 1e-3f;
          EXPECT_TRUE(bounds.Contains(hits[h].point)) << pass << " ray " << i << " hit " << h;
        }
      }
    }
  };
  compare(0);
  // Then move a third of them, some far, some within their cells.
  for (std::size_t i = 0; i < colliders.size(); i += 3) {
    colliders[i]->GetTransform().Translate({random.Range(-4.0f, 4.0f), random.Range(-0.2f, 0.2f), 0.0f});
  }
  compare(1);
}

TEST(PhysicsWorldTest, CollidersOutlivingTheWorldDoNotTouchIt) {
  engine::scene::Scene scene;
  Object& object = scene.CreateUnit("Test").CreateObject("tile");
  auto& collider = object.AddBehaviour<BoxCollider>();
  auto other = std::make_unique<PhysicsWorld>();
  other->Add(collider);  // taken over from the scene's world
  EXPECT_EQ(scene.GetPhysics().ColliderCount(), 0u);
  EXPECT_EQ(other->ColliderCount(), 1u);
  other.reset();
  EXPECT_FALSE(collider.IsRegistered());
  collider.SetSize({2, 2, 2});  // no world to tell: nothing happens
}

}  // namespace
