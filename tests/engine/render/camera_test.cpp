// The orthographic camera: what it sees (size and aspect), and that world-to-screen, screen-to-world,
// rays and the matrices the GL renderer draws with all agree, for several poses.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

using engine::render::Camera;

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
};

class CameraTest : public ::testing::TestWithParam<Pose> {
 protected:
  Camera& MakeCamera(const Pose& pose, glm::ivec2 pixels, float size) {
    engine::scene::Object& object = scene.CreateUnit("Main").CreateObject("camera");
    object.transform.SetPosition(pose.position);
    object.transform.SetEulerAngles(pose.euler);
    Camera& camera = object.AddBehaviour<Camera>();
    camera.SetPixelSize(pixels);
    camera.orthographicSize = size;
    return camera;
  }
  engine::scene::Scene scene;
};

TEST_P(CameraTest, ScreenAndWorldRoundTripAndMatchTheDrawingMatrices) {
  const Camera& camera = MakeCamera(GetParam(), {1280, 720}, 5.5f);
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 0.5f, 7}, {10, 3, -2}};
  for (const glm::vec3& point : points) {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, point), 0.0f, 1e-3f);

    // The ray through the pixel passes the point, at the point's depth.
    const engine::physics::Ray ray = camera.ScreenToWorldRay(glm::vec2(screen));
    const float along = glm::dot(point - ray.origin, glm::normalize(ray.direction));
    EXPECT_NEAR(glm::distance(ray.origin + glm::normalize(ray.direction) * along, point), 0.0f, 1e-3f);

    // The GL renderer's matrices put the point on the same pixel.
    const glm::vec4 clip = camera.GetViewProjectionMatrix() * glm::vec4(point, 1.0f);
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(1280, 720);
    EXPECT_NEAR(pixel.x, screen.x, 0.05f);
    EXPECT_NEAR(pixel.y, screen.y, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraTest,
                         ::testing::Values(Pose{"identity", {0, 0, -10}, {0, 0, 0}},
                                           Pose{"down", {0, 10, 0}, {90, 0, 0}},
                                           Pose{"isometric", {-8, 9, -8}, {35, 45, 0}},
                                           Pose{"turned", {3, 12, 5}, {50, 200, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraViewTest, OrthographicSizeIsHalfTheHeightAndAspectSetsTheWidth) {
  engine::scene::Scene scene;
  engine::scene::Object& object = scene.CreateUnit("Main").CreateObject("camera");
  object.transform.SetPosition(glm::vec3(0, 0, -10));
  Camera& camera = object.AddBehaviour<Camera>();
  camera.orthographicSize = 2.0f;

  struct Case {
    glm::ivec2 pixels;
    float aspect;
  };
  for (const Case& c :
       {Case{{1600, 900}, 16.0f / 9.0f}, Case{{1024, 768}, 4.0f / 3.0f}, Case{{720, 1280}, 0.5625f}}) {
    camera.SetPixelSize(c.pixels);
    EXPECT_NEAR(camera.GetAspect(), c.aspect, 1e-5f);
    // Camera at identity: +x is to the right, +y up; the top edge is orthographicSize above the centre.
    const glm::vec3 topRight = camera.WorldToScreenPoint(glm::vec3(2.0f * c.aspect, 2.0f, 0.0f));
    EXPECT_NEAR(topRight.x, static_cast<float>(c.pixels.x), 0.01f);
    EXPECT_NEAR(topRight.y, static_cast<float>(c.pixels.y), 0.01f);
    EXPECT_NEAR(topRight.z, 10.0f, 1e-4f);
    const glm::vec3 centre = camera.WorldToScreenPoint(glm::vec3(0.0f));
    EXPECT_NEAR(centre.x, static_cast<float>(c.pixels.x) / 2.0f, 0.01f);
  }
  // A point behind the camera has a negative depth.
  EXPECT_LT(camera.WorldToScreenPoint(glm::vec3(0, 0, -20)).z, 0.0f);
}

}  // namespace
