#include "engine/render/renderer.h"

namespace engine::render {

Renderer* Renderer::instance = nullptr;

Renderer::Renderer() {
  if (!instance) instance = this;
}

Renderer::~Renderer() {
  if (instance == this) instance = nullptr;
}

}  // namespace engine::render
