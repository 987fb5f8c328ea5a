/*
 * Keeps what the backends share: which renderer is the instance, each one's id, and whether a
 * screen picture repeats the last.
 */
#include "engine/render/renderer.h"

#include <atomic>

namespace engine::render {

Renderer* Renderer::instance = nullptr;

namespace {
std::atomic<std::uint64_t> renderersMade{0};
}  // namespace

Renderer::Renderer() : _id(++renderersMade) {
  if (!instance) instance = this;
}

Renderer::~Renderer() {
  if (instance == this) instance = nullptr;
}

bool Renderer::ShouldDrawScreen(std::uint64_t fingerprint) {
  // After RedrawNextFrame the stored fingerprint is empty and equals no number, so the frame is
  // drawn.
  _lastFrameDrawn = !_skipsUnchangedFrames || _lastScreenFingerprint != fingerprint;
  _lastScreenFingerprint = fingerprint;
  return _lastFrameDrawn;
}

}  // namespace engine::render
