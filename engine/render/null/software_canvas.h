// Drawing into a texture's pixels on the CPU, for the renderer without a graphics device: fills, the
// four-corner background gradient, and textured quads blended by alpha. It follows the GL backend's
// rules (pixel centres, a top-left fill rule so quads that share an edge never draw it twice), so the
// face texture and other pictures drawn this way can be checked in headless tests.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine::render::null {

// Every pixel takes the colour.
void Fill(Texture& canvas, const glm::vec4& color);
// Each pixel takes the corner colours blended by where its centre lies.
void FillGradient(Texture& canvas, const glm::vec4& leftTop, const glm::vec4& rightTop,
                  const glm::vec4& leftBottom, const glm::vec4& rightBottom);
// The quads (positions from 0 to 1 across the canvas), the picture (white when none) times the tint,
// blended over the canvas: colour by the source alpha, alpha by "over".
void DrawQuads(Texture& canvas, const Texture* picture, const glm::vec4& tint,
               std::span<const TexturedQuad> quads);

}  // namespace engine::render::null
