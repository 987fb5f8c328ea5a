/*
 * Composes Zimbor's face with every part set and reports two costs: the median time of a repeat
 * composition and the peak of heap held during one. The timing side drives a bare face texture
 * through one template, with a callback that waits for the device; it prefers an offscreen GL
 * renderer and falls back to the null one, saying so on the error stream. The memory side goes
 * through the customizations manager instead, and samples the heap whenever a picture is loaded or
 * quads are drawn.
 */
#include "apps/cli/face_bench.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/null/null_renderer.h"
#include "engine/scene/scene.h"
#include "game/customisation/face_part_pictures.h"
#include "game/customisation/zimbor_customizations_manager.h"
#include "game/customisation/zimbor_texture.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef ZIMBOR_HAVE_GL_RENDERER
#include <GLES3/gl3.h>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/headless_context.h"
#endif

namespace cli {

namespace {

using game::customisation::DrawFacePartPicture;
using game::customisation::ZimborTexture;

constexpr int RUNS = 60;

void SetFullFace(ZimborTexture& face) {
  const glm::vec4 skin(1.0f, 0.79f, 0.55f, 1.0f);
  const glm::vec4 hair(0.35f, 0.23f, 0.15f, 1.0f);
  face.SetSkin(DrawFacePartPicture("Skin 2"), skin);
  face.SetEyes(DrawFacePartPicture("Eyes 1"), 4);
  face.SetMouth(DrawFacePartPicture("Mouths 1"), 2);
  face.SetEyebrows(DrawFacePartPicture("Eyebrows 1"), hair, 1);
  face.SetGlasses(DrawFacePartPicture("Glasses 1"), 0);
  face.SetEars(DrawFacePartPicture("Ears 1"), skin, 0);
  face.SetFacialHair(DrawFacePartPicture("Facial Hair 1"), hair, 1, true);
  face.SetHair(DrawFacePartPicture("Hair 1"), hair, false);
}

// Finish runs inside the timed span, so work the device has queued is counted: glFinish for the GL
// renderer, nothing for the null one.
template <class Finish>
double Median(engine::render::Renderer& renderer, Finish finish) {
  ZimborTexture face;
  face.Setup();
  SetFullFace(face);
  // The first composition uploads the pictures; the wardrobe pays that once per visit, not per change.
  face.Compose(renderer, false);
  // Drains the first composition's work before the clock starts, or the first sample would pay for
  // it.
  finish();
  std::vector<double> milliseconds;
  for (int run = 0; run < RUNS; ++run) {
    const auto start = std::chrono::steady_clock::now();
    face.Compose(renderer, false);
    finish();
    const auto end = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  // With 60 samples this is index 30, the 31st in ascending order, so one slow run hardly shifts
  // the figure.
  return milliseconds[milliseconds.size() / 2];
}

// Bytes the allocator has handed out and not had back (big blocks are mapped on their own).
double HeapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
#else
  return 0.0;
#endif
}

// Samples the heap at every part drawn.
class PeakRenderer : public engine::render::null::NullRenderer {
 public:
  void DrawTexturedQuads(engine::render::RenderTarget& target, const engine::render::Texture* texture,
                         const glm::vec4& tint,
                         std::span<const engine::render::TexturedQuad> quads) override {
    // Sampled before the base class draws, while the pictures passed to this draw are still held.
    peak = std::max(peak, HeapInUse());
    NullRenderer::DrawTexturedQuads(target, texture, tint, quads);
  }
  double peak = 0.0;
};

}  // namespace

double MeasureFaceComposePeakKb() {
  using game::customisation::CustomizationCategory;
  using game::customisation::ZimborCustomizationsManager;
  engine::scene::Scene scene;
  auto& manager = scene.CreateObject("Customizations").AddBehaviour<ZimborCustomizationsManager>();
  manager.showAllCustomizations = true;
  // A picture in every part: the second item of each category has one.
  for (const CustomizationCategory category : ZimborCustomizationsManager::CATEGORIES) {
    manager.SetSavedItemForCategory(category, 2);
  }
  PeakRenderer renderer;
  // A copy of the loader, taken before it is replaced: the new one calls it, and would call itself
  // without end if it went through the manager's field.
  auto draw = manager.pictureLoader;
  manager.pictureLoader = [&renderer, draw](const std::string& name) {
    auto picture = draw(name);
    renderer.peak = std::max(renderer.peak, HeapInUse());
    return picture;
  };
  // The shared pointer is put back before this function returns, because the renderer it names
  // meanwhile is a local.
  engine::render::Renderer* const previous = engine::render::Renderer::instance;
  engine::render::Renderer::instance = &renderer;
  auto face = manager.CreateZimborFace();
  const double before = HeapInUse();
  // Restarts the peak from the same reading that is subtracted at the end. From there it can only
  // rise, so the result is never negative and leaves out what creating the face took.
  renderer.peak = before;
  manager.ComposeWornFace(*face);
  engine::render::Renderer::instance = previous;
  return (renderer.peak - before) / 1024.0;
}

double MeasureFaceComposeMs() {
#ifdef ZIMBOR_HAVE_GL_RENDERER
  std::string error;
  if (auto context = engine::render::gl::HeadlessContext::Create(&error)) {
    engine::render::gl::GlRenderer renderer;
    // The renderer is declared inside the context's scope, so it is destroyed while its context
    // still exists.
    if (renderer.IsReady()) return Median(renderer, [] { glFinish(); });
    error = "the GL renderer is not ready";
  }
  std::cerr << "bench: face_compose_ms measured on the software canvas: no OpenGL ES context (" << error
            << ")\n";
#else
  std::cerr << "bench: face_compose_ms measured on the software canvas: built without the GL renderer\n";
#endif
  engine::render::null::NullRenderer renderer;
  return Median(renderer, [] {});
}

}  // namespace cli
