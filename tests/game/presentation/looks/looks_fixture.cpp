/*
 * Helps tests of the board's looks to dress a level, find its renderers and set up a view of it.
 * The constructor listens for loaded units and dresses those that are levels, so the renderer
 * lookups find the dressed objects once a level is in. AddView measures the tiles present at that
 * moment, so it belongs after the level has loaded.
 */
#include "tests/game/presentation/looks/looks_fixture.h"

#include <fstream>
#include <sstream>

#include "engine/render/background.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"
#include "engine/scene/transform.h"
#include "game/board/tool.h"
#include "game/flow/level_content.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/looks/palette.h"

namespace game::presentation::looks::testing {

LooksScenario::LooksScenario() {
  // The game dresses a level in its unit builder; the scenario's builder does not, so dress it as
  // soon as it is in, which is still before the level controller sets the board up.
  scene.onUnitLoaded.Add([this](engine::scene::Unit& unit) {
    if (flow::IsLevelUnitName(unit.GetName())) Kinds().DressLevel(unit);
  });
}

LooksScenario::~LooksScenario() = default;

// Read as binary so the line endings arrive unchanged. A file that can't be opened gives an empty
// string.
std::string LooksScenario::SampleLevel(const std::string& name) {
  const auto path = engine::resources::Resources().Root() / "levels" / "samples" / (name + ".level");
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Tiles come first: a tool is looked up only when no tile has the label, and a label that fits
// neither gives null.
engine::render::MeshRenderer* LooksScenario::RendererOf(const std::string& label) const {
  const board::Tile* tile = FindTile(label);
  if (tile) return tile->GetObject().GetBehaviour<engine::render::MeshRenderer>();
  const board::Tool* tool = FindTool(label);
  return tool ? tool->GetObject().GetBehaviour<engine::render::MeshRenderer>() : nullptr;
}

// Looks at direct children only and takes the first with that name; null when there is none.
engine::render::MeshRenderer* LooksScenario::PartRenderer(const engine::scene::Object& owner,
                                                          const std::string& part) {
  for (engine::scene::Transform* child : owner.transform.GetChildren()) {
    if (child->GetObject().GetName() == part)
      return child->GetObject().GetBehaviour<engine::render::MeshRenderer>();
  }
  return nullptr;
}

engine::render::Camera& LooksScenario::AddView(glm::ivec2 pixelSize, float zoom) {
  // Starts inside out so that the first tile counted replaces both ends.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const board::Tile* tile : Tiles()) {
    const glm::vec3 position = tile->GetPosition();
    // A volatile tile falling away is no longer part of the board.
    if (position.y < -5.0f) continue;
    // A tile reaches half a unit around its position and its height above it: at y 0 with height 2
    // the box runs from -0.5 to 2.
    low = glm::min(low, position - glm::vec3(0.5f));
    high = glm::max(high, position + glm::vec3(0.5f, static_cast<float>(tile->tileHeight), 0.5f));
  }
  glm::vec3 centre = (low + high) * 0.5f;
  if (zoom > 1.0f && GetZimbor()) centre = GetZimbor()->GetTransform().GetPosition();

  engine::scene::Object& cameraObject = mainUnit.CreateObject("LooksCamera");
  cameraObject.transform.SetEulerAngles(glm::vec3(38.0f, 45.0f, 0.0f));
  // Stepping back along the view direction keeps the centre in the middle of the picture.
  cameraObject.transform.SetPosition(centre - cameraObject.transform.Forward() * 40.0f);
  auto& camera = cameraObject.AddBehaviour<engine::render::Camera>();
  camera.SetPixelSize(pixelSize);
  // Fit the board's box in the view, with a margin.
  const glm::mat4 view = camera.GetViewMatrix();
  glm::vec2 extent(0.0f);
  // The bits of the number pick the low or high end per axis: corner 5 is high x, low y, high z.
  // The view is tilted, so any corner may be the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                          (corner & 4) ? high.z : low.z);
    const glm::vec3 seen =
        glm::vec3(view * glm::vec4(point, 1.0f)) - glm::vec3(view * glm::vec4(centre, 1.0f));
    extent = glm::max(extent, glm::abs(glm::vec2(seen)));
  }
  const float aspect = static_cast<float>(pixelSize.x) / static_cast<float>(pixelSize.y);
  // Width is turned into height by the aspect and the larger need wins: an extent of 8 by 3 at
  // aspect 2 gives max(3, 4) * 1.05 = 4.2, and zoom 2 halves it to 2.1. A zoom below 1 counts as
  // 1.
  camera.orthographicSize = std::max(extent.y, extent.x / aspect) * 1.05f / std::max(zoom, 1.0f);

  engine::scene::Object& lightObject = mainUnit.CreateObject("LooksLight");
  lightObject.transform.SetEulerAngles(glm::vec3(50.0f, 60.0f, 0.0f));
  auto& light = lightObject.AddBehaviour<engine::render::DirectionalLight>();
  light.color = palette::SUNLIGHT;

  mainUnit.CreateObject("LooksSky")
      .AddBehaviour<engine::render::BackgroundGradient>()
      .SetColors(palette::SKY_LEFT_TOP, palette::SKY_RIGHT_TOP, palette::SKY_LEFT_BOTTOM,
                 palette::SKY_RIGHT_BOTTOM);
  return camera;
}

}  // namespace game::presentation::looks::testing
