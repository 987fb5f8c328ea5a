// Levels loaded the game's way and dressed as the game dresses them (after the build, before the
// board's set-up), with fresh shared looks per test, and a view of the board like the game's: the
// camera looking down at the level from a corner, the sun, and a sky behind.
#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "tests/scenario/scenario_fixture.h"

namespace game::presentation::looks::testing {

class LooksScenario : public scenario::ScenarioFixture {
 protected:
  LooksScenario();
  ~LooksScenario() override;

  // The text of content/levels/samples/<name>.level.
  static std::string SampleLevel(const std::string& name);

  // The renderer on the labelled tile's (or tool's) own object, or on one of its named parts.
  engine::render::MeshRenderer* RendererOf(const std::string& label) const;
  static engine::render::MeshRenderer* PartRenderer(const engine::scene::Object& owner,
                                                    const std::string& part);

  // Adds the camera, the light and the sky, framing every tile of the level in a view of that shape;
  // a zoom above 1 looks that much closer at Zimbor instead.
  engine::render::Camera& AddView(glm::ivec2 pixelSize, float zoom = 1.0f);
};

}  // namespace game::presentation::looks::testing
