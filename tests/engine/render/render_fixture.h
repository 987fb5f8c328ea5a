// A small board for renderer tests: a scene with a camera looking down at the origin, a light, and
// helpers that add boxes with shared or own materials.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace render_test {

// Member order matters here: initialisers run in declaration order, and AddCamera and AddLight
// create their objects through the unit, which itself comes from the scene. Moving the camera or
// light above either would use an unbuilt member.
struct RenderScene {
  engine::scene::Scene scene;
  engine::scene::Unit& unit = scene.CreateUnit("Level");
  engine::render::Camera& camera = AddCamera();
  engine::render::DirectionalLight& light = AddLight();
  // One mesh shared by the boxes from AddBox, so that boxes with the same material also share a
  // mesh and can be drawn as one instanced batch.
  std::shared_ptr<const engine::render::Mesh> box =
      std::make_shared<const engine::render::Mesh>(engine::render::MakeBox(glm::vec3(1.0f)));

  // Each call makes a separate material, even for a repeated name; keep the returned pointer and
  // pass it to several boxes to have them share it.
  static std::shared_ptr<engine::render::Material> MakeMaterial(const std::string& name,
                                                                const glm::vec4& color) {
    auto material = std::make_shared<engine::render::Material>(name);
    material->SetColor("_Color", color);
    return material;
  }

  // The material may be null, which leaves the renderer without one. The renderer is returned so
  // that a test can then change its mesh, layer or visibility.
  engine::render::MeshRenderer& AddBox(const glm::vec3& position,
                                       std::shared_ptr<engine::render::Material> material,
                                       const std::string& name = "box") {
    engine::scene::Object& object = unit.CreateObject(name);
    object.transform.SetPosition(position);
    auto& renderer = object.AddBehaviour<engine::render::MeshRenderer>();
    renderer.mesh = box;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }

  engine::render::BackgroundGradient& AddBackground(const glm::vec4& leftTop, const glm::vec4& rightTop,
                                                    const glm::vec4& leftBottom,
                                                    const glm::vec4& rightBottom) {
    auto& background = unit.CreateObject("background").AddBehaviour<engine::render::BackgroundGradient>();
    background.SetColors(leftTop, rightTop, leftBottom, rightBottom);
    return background;
  }

 private:
  // Straight down from 10 units up, screen up along +z.
  engine::render::Camera& AddCamera() {
    // Runs while the struct is still being constructed, so it may use only the scene and the unit;
    // the light and the box mesh do not exist yet.
    engine::scene::Object& object = unit.CreateObject("camera");
    object.transform.SetPosition(glm::vec3(0, 10, 0));
    object.transform.SetEulerAngles(glm::vec3(90, 0, 0));
    auto& made = object.AddBehaviour<engine::render::Camera>();
    made.orthographicSize = 2.0f;
    // Square, and the same 64 by 64 size as the viewport the null renderer tests draw into.
    made.SetPixelSize({64, 64});
    return made;
  }
  // No position is set, since a directional light is defined by its direction alone.
  engine::render::DirectionalLight& AddLight() {
    engine::scene::Object& object = unit.CreateObject("light");
    object.transform.SetEulerAngles(glm::vec3(90, 0, 0));  // straight down
    return object.AddBehaviour<engine::render::DirectionalLight>();
  }
};

}  // namespace render_test
