/*
 * Fills a scene with a small board built wholly from code. BuildDemoScene creates one unit and
 * puts the camera, light, background, tiles, pieces and particles into it, using the helpers above
 * it for materials and models. After that the scene runs by itself: Pulse animates the wire tiles
 * from the scene clock, and KeyMover turns key presses into steps of the cube. Both find what they
 * need through their own object or the global input, so the builder keeps no state once it
 * returns.
 */
#include "apps/desktop/demo_scene.h"

#include <cmath>
#include <memory>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene.h"

namespace desktop {

namespace {

using engine::render::Material;
using engine::render::MeshRenderer;

// Tiles per side; KeyMover's limits and the board's centre follow from it, but the wire and the
// pieces have fixed positions and must still fit if it changes.
constexpr int BOARD_SIZE = 6;

// The material is returned shared, so models given the same pointer have one look in common.
std::shared_ptr<Material> MakeMaterial(const char* name, const glm::vec4& color) {
  auto material = std::make_shared<Material>(name);
  material->SetColor("_Color", color);
  return material;
}

// Returns the renderer so that the caller can reach the new object through GetObject() and add
// behaviours to it.
MeshRenderer& AddModel(engine::scene::Unit& unit, const char* name,
                       std::shared_ptr<const engine::render::Mesh> mesh, std::shared_ptr<Material> material,
                       const glm::vec3& position) {
  engine::scene::Object& object = unit.CreateObject(name);
  object.transform.SetPosition(position);
  auto& renderer = object.AddBehaviour<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

// A simple face: skin, two eyes and a mouth, drawn pixel by pixel.
std::shared_ptr<engine::render::Texture> MakeFaceTexture() {
  constexpr int SIZE = 64;
  std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      glm::vec3 color(1.0f, 0.86f, 0.62f);
      // Distance from the middle column, so the face is mirrored and one test serves both sides.
      const float dx = std::abs(static_cast<float>(x) - 32.0f);
      // Discs of radius 5 around x = 20 and x = 44 at row 24, since dx is 12 at both.
      const bool eye = std::hypot(dx - 12.0f, static_cast<float>(y) - 24.0f) < 5.0f;
      // Covers rows 41 to 44 and columns 21 to 43.
      const bool mouth = y > 40 && y < 45 && dx < 12.0f;
      if (eye || mouth) color = glm::vec3(0.15f, 0.1f, 0.1f);
      // Four bytes per pixel, row by row: x = 1, y = 2 starts at (2 * 64 + 1) * 4 = 516.
      const std::size_t offset = static_cast<std::size_t>((y * SIZE + x) * 4);
      pixels[offset] = static_cast<std::uint8_t>(color.r * 255.0f);
      pixels[offset + 1] = static_cast<std::uint8_t>(color.g * 255.0f);
      pixels[offset + 2] = static_cast<std::uint8_t>(color.b * 255.0f);
      pixels[offset + 3] = 255;
    }
  }
  return std::make_shared<engine::render::Texture>(SIZE, SIZE, std::move(pixels), "demo-face");
}

// Lights its tile up and down, as a powered wire would.
class Pulse : public engine::scene::Behaviour {
 public:
  // In radians, added to the sine's angle so that tiles can pulse out of step.
  float phase = 0.0f;
  void Update() override {
    const auto time = static_cast<float>(GetScene().GetClock().Time());
    // Maps the sine from -1..1 to 0..1; at 2 radians per second a full pulse takes about 3.1
    // seconds. The renderer is used without a check, so Pulse belongs only on an object that has a
    // MeshRenderer.
    GetObject().GetBehaviour<MeshRenderer>()->GetMaterial()->SetFloat(
        "_Activity", 0.5f + 0.5f * std::sin(time * 2.0f + phase));
  }
};

// Moves the cube one tile per key press, staying on the board; Escape quits.
class KeyMover : public engine::scene::Behaviour {
 public:
  void Update() override {
    const engine::input::Input* input = engine::input::Input::instance;
    if (!input) return;
    using engine::input::Key;
    if (input->GetBackKeyDown() && engine::platform::Application::instance) {
      engine::platform::Application::instance->Quit();
    }
    // Presses in one frame add up: left and right cancel out, while right and up together give a
    // diagonal step. An arrow and its letter pressed together still count as one step.
    glm::vec3 step(0.0f);
    if (input->GetKeyDown(Key::LeftArrow) || input->GetKeyDown(Key::A)) step.x -= 1.0f;
    if (input->GetKeyDown(Key::RightArrow) || input->GetKeyDown(Key::D)) step.x += 1.0f;
    if (input->GetKeyDown(Key::UpArrow) || input->GetKeyDown(Key::W)) step.z += 1.0f;
    if (input->GetKeyDown(Key::DownArrow) || input->GetKeyDown(Key::S)) step.z -= 1.0f;
    glm::vec3 position = GetTransform().GetPosition() + step;
    // Tile centres run from 0 to 5, so a step right from x = 5 reaches 6 and is brought back to 5.
    // The height is left alone.
    position.x = glm::clamp(position.x, 0.0f, static_cast<float>(BOARD_SIZE - 1));
    position.z = glm::clamp(position.z, 0.0f, static_cast<float>(BOARD_SIZE - 1));
    GetTransform().SetPosition(position);
  }
};

}  // namespace

void BuildDemoScene(engine::scene::Scene& scene) {
  engine::scene::Unit& unit = scene.CreateUnit("Main");
  // Tiles are centred on whole coordinates 0 to 5, so the middle of the board is 2.5, between two
  // tiles, and not 3.
  const glm::vec3 centre(static_cast<float>(BOARD_SIZE - 1) * 0.5f, 0.0f,
                         static_cast<float>(BOARD_SIZE - 1) * 0.5f);

  // The game's view: down at 35°, turned 45° about the vertical, far enough back to see the board whole.
  engine::scene::Object& cameraObject = unit.CreateObject("Camera");
  cameraObject.transform.SetEulerAngles(glm::vec3(35, 45, 0));
  // The angles must be set first, because Forward() follows from them. Backing away along that
  // direction keeps the board's centre in the middle of the view.
  cameraObject.transform.SetPosition(centre - cameraObject.transform.Forward() * 20.0f);
  auto& camera = cameraObject.AddBehaviour<engine::render::Camera>();
  camera.orthographicSize = 4.2f;

  engine::scene::Object& lightObject = unit.CreateObject("Light");
  lightObject.transform.SetEulerAngles(glm::vec3(50, -30, 0));
  lightObject.AddBehaviour<engine::render::DirectionalLight>().color = glm::vec4(1.0f, 0.97f, 0.92f, 1.0f);

  unit.CreateObject("Background")
      .AddBehaviour<engine::render::BackgroundGradient>()
      .SetColors(glm::vec4(0.33f, 0.52f, 0.86f, 1), glm::vec4(0.58f, 0.78f, 0.96f, 1),
                 glm::vec4(0.96f, 0.76f, 0.64f, 1), glm::vec4(0.86f, 0.56f, 0.74f, 1));

  // Tiles: two shared looks, so the whole floor is two instanced draws.
  const auto tile = std::make_shared<const engine::render::Mesh>(
      engine::render::MakeBevelledBox(glm::vec3(0.94f, 0.3f, 0.94f), 0.05f));
  const auto light = MakeMaterial("TileLight", glm::vec4(0.93f, 0.92f, 0.88f, 1));
  const auto dark = MakeMaterial("TileDark", glm::vec4(0.72f, 0.74f, 0.78f, 1));
  auto wire = MakeMaterial("Wire", glm::vec4(0.25f, 0.3f, 0.4f, 1));
  wire->SetColor("_ActiveColor", glm::vec4(0.3f, 0.95f, 1.0f, 1));
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int z = 0; z < BOARD_SIZE; ++z) {
      // Half the tile's 0.3 thickness below zero, which puts the top faces at y = 0. The pieces
      // further down are raised by half their own height to stand on it, such as 0.45 for the 0.9
      // cube.
      const glm::vec3 position(static_cast<float>(x), -0.15f, static_cast<float>(z));
      // Four tiles in the row x = 4, from z = 1 to z = 4, leaving the board's edge tiles at both
      // ends plain.
      const bool isWire = x == 4 && z >= 1 && z <= 4;
      MeshRenderer& renderer =
          AddModel(unit, "Tile", tile, isWire ? wire : ((x + z) % 2 ? dark : light), position);
      // Neighbours differ by 0.8 radians, which is 0.4 seconds at Pulse's speed. The higher z is
      // ahead, so the glow travels from z = 4 towards z = 1.
      if (isWire) renderer.GetObject().AddBehaviour<Pulse>().phase = static_cast<float>(z) * 0.8f;
    }
  }

  // The cube with a face, and two tool blocks.
  engine::render::TextureLibrary::Global().Add("demo-face", MakeFaceTexture());
  auto faceMaterial = MakeMaterial("Face", glm::vec4(1));
  // The texture is referred to by name, so this must match the name it was added to the library
  // under.
  faceMaterial->SetTexture("_MainTex", "demo-face");
  const auto cube =
      std::make_shared<const engine::render::Mesh>(engine::render::MakeBevelledBox(glm::vec3(0.9f), 0.08f));
  AddModel(unit, "Cube", cube, faceMaterial, glm::vec3(1, 0.45f, 1)).GetObject().AddBehaviour<KeyMover>();
  const auto block =
      std::make_shared<const engine::render::Mesh>(engine::render::MakeBevelledBox(glm::vec3(0.6f), 0.06f));
  // The tools and the pillar get no behaviour, and KeyMover checks only the board's edges, so the
  // cube can move onto their tiles.
  AddModel(unit, "RedTool", block, MakeMaterial("Red", glm::vec4(0.92f, 0.25f, 0.22f, 1)),
           glm::vec3(2, 0.3f, 4));
  AddModel(unit, "BlueTool", block, MakeMaterial("Blue", glm::vec4(0.22f, 0.42f, 0.95f, 1)),
           glm::vec3(3, 0.3f, 1));
  const auto pillar =
      std::make_shared<const engine::render::Mesh>(engine::render::MakeCylinder(0.25f, 0.6f, 20));
  AddModel(unit, "Pillar", pillar, MakeMaterial("Gold", glm::vec4(0.95f, 0.78f, 0.3f, 1)),
           glm::vec3(0, 0.3f, 5));

  // Soft motes rising over the board.
  engine::scene::Object& motes = unit.CreateObject("Motes");
  motes.transform.SetPosition(centre + glm::vec3(0, 0.2f, 0));
  motes.transform.SetEulerAngles(glm::vec3(-90, 0, 0));  // forward points up
  auto& emitter = motes.AddBehaviour<engine::render::ParticleEmitter>();
  emitter.emissionBox = glm::vec3(7, 7, 0.5f);
  emitter.emissionRate = 12.0f;
  emitter.lifetime = 4.0f;
  emitter.lifetimeRandomness = 0.5f;
  emitter.startSpeed = 0.4f;
  emitter.coneAngle = 20.0f;
  emitter.startSize = 0.18f;
  emitter.endSize = 0.05f;
  emitter.startColor = glm::vec4(1, 1, 1, 0.8f);
  // Alpha falls from 0.8 to 0, so a mote fades out before it is removed.
  emitter.endColor = glm::vec4(1, 1, 0.9f, 0);
  // The first picture already shows motes in the air.
  emitter.Emit(30);
  // Half the 4 second lifetime, run after the burst so that those motes have already drifted apart
  // and begun to fade.
  emitter.Simulate(2.0f);
}

}  // namespace desktop
