#include "game/presentation/looks/logo_picture.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/texture_library.h"

namespace game::presentation::looks {

namespace {

// Signed distances in picture units (0 to 1, y down), negative inside.
float RoundedSquare(const glm::vec2& p, float halfSide, float radius) {
  const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(halfSide - radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ellipse(const glm::vec2& p, const glm::vec2& centre, const glm::vec2& radii) {
  return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float Circle(const glm::vec2& p, const glm::vec2& centre, float radius) {
  return glm::length(p - centre) - radius;
}

// The smile: a thick arc, the lower part of a ring, with round ends.
float Smile(const glm::vec2& p) {
  const glm::vec2 centre(0.5f, 0.50f);
  const float radius = 0.2f;
  const float halfThickness = 0.032f;
  const float halfAngle = 0.95f;  // radians either side of straight down
  const glm::vec2 d = p - centre;
  const float angle = std::atan2(d.x, d.y);  // 0 straight down
  if (std::abs(angle) <= halfAngle) return std::abs(glm::length(d) - radius) - halfThickness;
  const float end = angle > 0.0f ? halfAngle : -halfAngle;
  const glm::vec2 tip = centre + radius * glm::vec2(std::sin(end), std::cos(end));
  return glm::length(p - tip) - halfThickness;
}

// Coverage of the logo's shapes at a point: the outline, the eyes, the glints cut from them, the smile.
float LogoDistance(const glm::vec2& p) {
  const float outer = RoundedSquare(p, 0.46f, 0.12f);
  const float inner = RoundedSquare(p, 0.40f, 0.07f);
  float shape = std::max(outer, -inner);
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye(0.5f + side * 0.15f, 0.38f);
    const float eyeShape = Ellipse(p, eye, {0.075f, 0.095f});
    const float glint = Circle(p, eye + glm::vec2(0.025f, -0.035f), 0.025f);
    shape = std::min(shape, std::max(eyeShape, -glint));
  }
  return std::min(shape, Smile(p));
}

}  // namespace

engine::resources::Image DrawLogo(int size) {
  engine::resources::Image image;
  image.width = size;
  image.height = size;
  image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
      // One pixel of soft edge keeps the outline smooth at any size.
      const float coverage = std::clamp(0.5f - LogoDistance(p) / pixel, 0.0f, 1.0f);
      image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return image;
}

std::shared_ptr<engine::render::Texture> GetLogo() {
  engine::render::TextureLibrary& library = engine::render::TextureLibrary::Global();
  if (library.Contains(LOGO_TEXTURE)) return library.Find(LOGO_TEXTURE);
  std::shared_ptr<engine::render::Texture> logo =
      engine::render::Texture::FromImage(DrawLogo(), LOGO_TEXTURE);
  library.Add(LOGO_TEXTURE, logo);
  return logo;
}

}  // namespace game::presentation::looks
