// What a graphics backend offers the game: draw a frame of the scene through a camera (to the screen or
// into a render target), draw textured quads straight into a render target (the face texture), read
// pixels back (screenshots, tests), and tell how much the last frame cost. The app picks the backend
// (gl/ or null/) and makes it the instance; game code reaches it through Renderer::instance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/resources/image.h"

namespace engine::scene {
class Scene;
}

namespace engine::render {

// The rectangle of the screen drawn into, in pixels from the bottom-left corner.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A corner of a quad drawn straight into a render target: position across the target from 0 (left,
// bottom) to 1 (right, top), and the texture coordinate it shows.
struct QuadCorner {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
};
// Corners in order around the quad (lower-left, lower-right, upper-right, upper-left for upright ones).
using TexturedQuad = std::array<QuadCorner, 4>;

// What the last picture of the scene (RenderFrame or RenderToTarget) cost, the interface over it
// included.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // Of those, the interface's: one draw call per batch of quads sharing a texture.
  int uiDrawCalls = 0;
  int uiQuads = 0;
  // Mesh renderers drawn; with batching, many per draw call.
  int objects = 0;
  int particles = 0;
};

class Renderer {
 public:
  // The renderer the app chose; the first one created, cleared when it dies.
  static Renderer* instance;

  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Different for every renderer made in the run, so what was drawn on a device that went away (a lost
  // graphics context, renderer and all) can tell it needs drawing again.
  std::uint64_t GetId() const { return _id; }

  // Draws the scene through the camera into the screen's viewport, then the interface's canvases over it.
  virtual void RenderFrame(scene::Scene& scene, const Camera& camera, const Viewport& viewport) = 0;
  // Draws the scene through the camera into the target, with the target's shape, and the interface.
  virtual void RenderToTarget(scene::Scene& scene, const Camera& camera, RenderTarget& target) = 0;
  // Fills the target's colour (and clears its depth).
  virtual void ClearTarget(RenderTarget& target, const glm::vec4& color) = 0;
  // Draws the quads into the target in one batch, the picture (white when none) times `tint`, blended
  // over what is there by alpha; the target's alpha stays opaque where it was.
  virtual void DrawTexturedQuads(RenderTarget& target, const Texture* texture, const glm::vec4& tint,
                                 std::span<const TexturedQuad> quads) = 0;
  // The pixels of a target, or of the screen as last drawn when `target` is null; rows from the top.
  virtual resources::Image ReadPixels(const RenderTarget* target) = 0;
  // Lets go of the device copies of meshes, textures and targets that nobody uses any more.
  virtual void ReleaseUnused() {}

  const RenderStats& GetStats() const { return _stats; }

  // Where the app asks for it, RenderFrame leaves the screen as it is when its picture would be the
  // same as the last one drawn: no drawing, nothing new for the display to show. The next change draws
  // again, as does the frame after RedrawNextFrame (the window uncovered, the context restored).
  void SetSkipsUnchangedFrames(bool skips) {
    _skipsUnchangedFrames = skips;
    RedrawNextFrame();
  }
  void RedrawNextFrame() { _lastScreenFingerprint.reset(); }
  // Whether the last RenderFrame drew (true unless it was skipped as unchanged).
  bool WasLastFrameDrawn() const { return _lastFrameDrawn; }

 protected:
  // For RenderFrame: whether a picture of this fingerprint is to be drawn; remembers it.
  bool ShouldDrawScreen(std::uint64_t fingerprint);
  bool SkipsUnchangedFrames() const { return _skipsUnchangedFrames; }

  RenderStats _stats;

 private:
  bool _skipsUnchangedFrames = false;
  bool _lastFrameDrawn = true;
  std::optional<std::uint64_t> _lastScreenFingerprint;
  std::uint64_t _id;
};

}  // namespace engine::render
