#include "engine/render/renderer.h"

namespace engine::render {

Renderer* Renderer::instance = nullptr;

Renderer::Renderer() {
  if (!instance) instance = this;
}

Renderer::~Renderer() {
  if (instance == this) instance = nullptr;
}

bool Renderer::ShouldDrawScreen(std::uint64_t fingerprint) {
  _lastFrameDrawn = !_skipsUnchangedFrames || _lastScreenFingerprint != fingerprint;
  _lastScreenFingerprint = fingerprint;
  return _lastFrameDrawn;
}

}  // namespace engine::render
