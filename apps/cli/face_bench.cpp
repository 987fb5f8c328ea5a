#include "apps/cli/face_bench.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/null/null_renderer.h"
#include "game/customisation/face_part_pictures.h"
#include "game/customisation/zimbor_texture.h"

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

template <class Finish>
double Median(engine::render::Renderer& renderer, Finish finish) {
  ZimborTexture face;
  face.Setup();
  SetFullFace(face);
  // The first composition uploads the pictures; the wardrobe pays that once per visit, not per change.
  face.Compose(renderer, false);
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
  return milliseconds[milliseconds.size() / 2];
}

}  // namespace

double MeasureFaceComposeMs() {
#ifdef ZIMBOR_HAVE_GL_RENDERER
  std::string error;
  if (auto context = engine::render::gl::HeadlessContext::Create(&error)) {
    engine::render::gl::GlRenderer renderer;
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
