/*
 * Builds a screen on a stand: BuildVoiceMonitor puts the body's mesh on the given object and adds
 * a child object that carries the flat screen. DrawFrames paints the four pictures into one
 * texture, MakeScreen maps a quarter of that texture onto the screen, and the AdTvAnimator on the
 * child plays them. These steps are tied together by the 2 by 2 grid and the texture's library
 * name, so a change to either has to be made in all of them.
 */
#include "game/presentation/decorations/voice_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/presentation/decorations/ad_tv_animator.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tile_models.h"

namespace game::presentation::decorations {

namespace {

using engine::render::Mesh;
using namespace looks;

constexpr int FRAME_PIXELS = 64;
const glm::vec4 HOUSING = Rgb(0x5C6499);
const glm::vec4 STAND = Rgb(0x8E94C8);
// The Voice's own colours, as its rings show beside its lines.
const glm::vec3 SCREEN_DARK(0.07f, 0.09f, 0.20f);
const glm::vec3 RING(0.55f, 0.72f, 1.0f);

// Frame f of the ripple: three soft rings around the middle, a third of the spacing further out on
// each frame, fading as they widen; a margin of dark round each frame keeps its neighbours out.
std::shared_ptr<engine::render::Texture> DrawFrames() {
  const int size = FRAME_PIXELS * 2;
  // Filled with 255 so that alpha is already opaque; the loops below write only the other three
  // channels.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
  for (int frame = 0; frame < 4; ++frame) {
    const int left = FRAME_PIXELS * (frame % 2);
    // Texture coordinates start at the bottom: frames 0 and 1 are the lower half of the rows.
    const int top = frame / 2 == 0 ? FRAME_PIXELS : 0;
    const float spacing = 9.0f;
    // The shifts are 0, 2.25, 4.5 and 6.75 pixels. One more step would make 9, a full spacing,
    // which puts the first two rings where the second and third stand in frame 0, so the motion
    // carries on when the loop restarts.
    const float shift = spacing * static_cast<float>(frame) / 4.0f;
    for (int y = 0; y < FRAME_PIXELS; ++y) {
      for (int x = 0; x < FRAME_PIXELS; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - FRAME_PIXELS * 0.5f;
        const float dy = static_cast<float>(y) + 0.5f - FRAME_PIXELS * 0.5f;
        const float radius = std::sqrt(dx * dx + dy * dy);
        float ring = 0.0f;
        for (int i = 0; i < 3; ++i) {
          const float at = 4.0f + shift + spacing * static_cast<float>(i);
          // Brightness depends on the radius alone: about 0.88 at 4 pixels, the innermost ring of
          // frame 0, and 0.15 at 28.75, the outermost of frame 3. A ring at 34 or beyond would not
          // show.
          const float fade = 1.0f - at / 34.0f;
          // Each ring peaks on its radius and falls to nothing 1.8 pixels to either side. Taking
          // the maximum instead of a sum keeps the value at 1 or below, so the colour still fits a
          // byte.
          ring = std::max(ring, fade * std::max(0.0f, 1.0f - std::abs(radius - at) / 1.8f));
        }
        // The Voice's dot in the middle, always lit.
        ring = std::max(ring, std::clamp(3.0f - radius, 0.0f, 1.0f));
        const bool margin = x < 3 || y < 3 || x >= FRAME_PIXELS - 3 || y >= FRAME_PIXELS - 3;
        const glm::vec3 color = margin ? SCREEN_DARK : SCREEN_DARK + (RING - SCREEN_DARK) * ring;
        // Frame 1 has left 64 and top 64, so its first pixel starts at byte (64 * 128 + 64) * 4 =
        // 33024.
        const std::size_t at =
            (static_cast<std::size_t>(top + y) * size + static_cast<std::size_t>(left + x)) * 4;
        rgba[at] = static_cast<std::uint8_t>(std::lround(color.r * 255.0f));
        rgba[at + 1] = static_cast<std::uint8_t>(std::lround(color.g * 255.0f));
        rgba[at + 2] = static_cast<std::uint8_t>(std::lround(color.b * 255.0f));
      }
    }
  }
  return std::make_shared<engine::render::Texture>(size, size, std::move(rgba), VOICE_MONITOR_FRAMES);
}

// The screen's face: one frame of the grid across it, facing +z.
Mesh MakeScreen(const glm::vec2& size) {
  Mesh mesh("VoiceMonitorScreen");
  const glm::vec2 half = size * 0.5f;
  mesh.positions = {
      {-half.x, -half.y, 0.0f}, {half.x, -half.y, 0.0f}, {half.x, half.y, 0.0f}, {-half.x, half.y, 0.0f}};
  mesh.normals.assign(4, glm::vec3(0.0f, 0.0f, 1.0f));
  // The lower left quarter of the texture, where DrawFrames puts frame 0.
  mesh.uvs = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}};
  mesh.colors.assign(4, glm::vec4(1.0f));
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

}  // namespace

void BuildVoiceMonitor(engine::scene::Object& object) {
  engine::render::TextureLibrary& textures = engine::render::TextureLibrary::Global();
  // The texture has to be in the library under this name for the screen's material below; later
  // monitors find it there and skip the drawing.
  if (!textures.Contains(VOICE_MONITOR_FRAMES)) textures.Add(VOICE_MONITOR_FRAMES, DrawFrames());
  LookCache& looks = LookCache::Of(object.GetScene());
  Wear(object,
       looks.GetMesh("decoration-voice-monitor",
                     [] {
                       Mesh body = MakeRoundedBox(glm::vec3(0.1f, 0.5f, 0.1f), 0.03f, 1);
                       Paint(body, [](const glm::vec3&, const glm::vec3&) { return STAND; });
                       Mesh housing = MakeRoundedBox(glm::vec3(0.62f, 0.46f, 0.1f), 0.04f, 2);
                       Paint(housing, [](const glm::vec3&, const glm::vec3&) { return HOUSING; });
                       // A stone like the crystals' keeps it standing on something.
                       Mesh stone = MakeRoundedBox(glm::vec3(0.4f, 0.14f, 0.4f), 0.04f, 2);
                       Mesh monitor;
                       // The stone spans heights -0.14 to 0, the post 0 to 0.5 and the housing
                       // 0.47 to 0.93, so the post runs 0.03 into the housing and leaves no gap.
                       monitor.Append(stone, At(glm::vec3(0.0f, -0.07f, 0.0f)));
                       monitor.Append(body, At(glm::vec3(0.0f, 0.25f, 0.0f)));
                       monitor.Append(housing, At(glm::vec3(0.0f, 0.7f, 0.0f)));
                       return monitor;
                     }),
       GetBoardMaterial(looks));
  engine::scene::Object& screen = object.GetScene().CreateObject("Screen", &object.GetUnit());
  screen.transform.SetParent(&object.transform, false);
  // The housing's front lies at z 0.05; the extra 0.002 keeps the two surfaces from flickering
  // through each other.
  screen.transform.SetLocalPosition(glm::vec3(0.0f, 0.7f, 0.052f));
  Wear(screen,
       looks.GetMesh("decoration-voice-monitor-screen", [] { return MakeScreen(glm::vec2(0.52f, 0.37f)); }),
       looks.GetMaterial("decoration-voice-monitor-screen", [] {
         engine::render::Material material;
         material.SetTexture("_MainTex", VOICE_MONITOR_FRAMES);
         material.SetFloat("_Unlit", 1.0f);
         return material;
       }));
  auto& flipBook = screen.AddBehaviour<AdTvAnimator>();
  flipBook.fps = 3.0f;
}

}  // namespace game::presentation::decorations
