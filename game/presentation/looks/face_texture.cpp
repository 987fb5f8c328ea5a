/*
 * Paints a face from a list of simple shapes and keeps the result in the texture library.
 * FaceLayers describes each shape as a signed distance with a colour, and DrawDefaultFace blends
 * them over plain skin, pixel by pixel, in list order, so a later layer covers an earlier one.
 * Shapes are placed in fractions of the picture, while edge softness is in pixels. GetDefaultFace
 * is the shared way in; DrawDefaultFace makes a new texture on each call.
 */
#include "game/presentation/looks/face_texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/texture_library.h"
#include "game/presentation/looks/palette.h"

namespace game::presentation::looks {

namespace {

// Picture coordinates: x to the right, y down from the top edge, both 0 to 1.
float EllipseDistance(const glm::vec2& point, const glm::vec2& centre, const glm::vec2& radii) {
  // k is 1 on the edge, so the result is exact there and an estimate elsewhere. With radii 0.1 and
  // 0.06, a point 0.2 to the side gives 0.06 where the true distance is 0.1. Both radii must be
  // above zero.
  const float k = glm::length((point - centre) / radii);
  return (k - 1.0f) * std::min(radii.x, radii.y);
}

float CircleDistance(const glm::vec2& point, const glm::vec2& centre, float radius) {
  return glm::length(point - centre) - radius;
}

// One shape of the face: where it is (a signed distance, negative inside), its colour and how soft
// its edge is, in pixels.
struct Layer {
  std::function<float(const glm::vec2&)> distance;
  glm::vec4 color;
  float softness = 1.0f;
};

std::vector<Layer> FaceLayers() {
  using palette::CHEEK, palette::EYE_WHITE, palette::MOUTH, palette::PUPIL, palette::TONGUE;
  std::vector<Layer> layers;
  const float eyeY = 0.45f;
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec2 eye(0.5f + side * 0.19f, eyeY);
    const glm::vec2 cheek(0.5f + side * 0.31f, 0.67f);
    glm::vec4 blush = CHEEK;
    blush.a = 0.6f;
    // The shapes capture their centres by value, because the functions are called after this one
    // has returned.
    layers.push_back({[cheek](const glm::vec2& p) {
                        return EllipseDistance(p, cheek, {0.1f, 0.06f});
                      },
                      blush, 4.0f});
    // A dark rim first, so the white of the eye reads against the skin even when small.
    layers.push_back({[eye](const glm::vec2& p) {
                        return EllipseDistance(p, eye, {0.136f, 0.166f});
                      },
                      PUPIL, 1.0f});
    layers.push_back({[eye](const glm::vec2& p) {
                        return EllipseDistance(p, eye, {0.118f, 0.148f});
                      },
                      EYE_WHITE, 1.0f});
    // Each pupil sits 0.016 towards the nose and 0.028 below the eye's centre: the left one is at
    // x 0.326, the right one at 0.674.
    const glm::vec2 pupil = eye + glm::vec2(-side * 0.016f, 0.028f);
    layers.push_back({[pupil](const glm::vec2& p) { return CircleDistance(p, pupil, 0.08f); }, PUPIL, 1.0f});
    // Not mirrored by side: both glints lie up and to the right, as if from one light, and stay
    // inside the pupil.
    const glm::vec2 glint = pupil + glm::vec2(0.03f, -0.035f);
    layers.push_back(
        {[glint](const glm::vec2& p) { return CircleDistance(p, glint, 0.028f); }, EYE_WHITE, 1.0f});
  }
  // An open smile: the lower half of an ellipse, with the tongue inside it.
  const glm::vec2 mouth(0.5f, 0.665f);
  auto mouthDistance = [mouth](const glm::vec2& p) {
    // The larger of two distances is the overlap of two shapes. The second term is negative only
    // below the mouth's centre line, which cuts off the upper half.
    return std::max(EllipseDistance(p, mouth, {0.15f, 0.13f}), mouth.y - p.y);
  };
  layers.push_back({mouthDistance, MOUTH, 1.0f});
  layers.push_back({[mouthDistance](const glm::vec2& p) {
                      // Adding 0.012 shrinks the mouth's outline, so a thin strip of mouth colour
                      // stays visible around the tongue, about 1.5 pixels at size 128.
                      return std::max(CircleDistance(p, {0.5f, 0.8f}, 0.075f), mouthDistance(p) + 0.012f);
                    },
                    TONGUE, 1.0f});
  return layers;
}

}  // namespace

std::shared_ptr<engine::render::Texture> DrawDefaultFace(int size) {
  // Sizes below 8, zero and negative ones included, give an 8 pixel picture.
  const int pixels = std::max(size, 8);
  const std::vector<Layer> layers = FaceLayers();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels) * 4);
  for (int row = 0; row < pixels; ++row) {
    for (int column = 0; column < pixels; ++column) {
      const glm::vec2 point((static_cast<float>(column) + 0.5f) / static_cast<float>(pixels),
                            (static_cast<float>(row) + 0.5f) / static_cast<float>(pixels));
      glm::vec3 color(palette::SKIN);
      for (const Layer& layer : layers) {
        // Coverage of the pixel from its distance to the edge: smooth edges at any size.
        const float distance = layer.distance(point) * static_cast<float>(pixels);
        // At softness 1 a pixel centre on the edge is half covered, and half a pixel inside it is
        // fully covered. The cheeks, at softness 4, fade over four pixels and reach 0.6 at most
        // because of their alpha.
        const float coverage = glm::clamp(0.5f - distance / layer.softness, 0.0f, 1.0f) * layer.color.a;
        color = glm::mix(color, glm::vec3(layer.color), coverage);
      }
      const std::size_t offset = (static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels) +
                                  static_cast<std::size_t>(column)) *
                                 4;
      for (int c = 0; c < 3; ++c) {
        rgba[offset + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(glm::clamp(color[c], 0.0f, 1.0f) * 255.0f));
      }
      rgba[offset + 3] = 255;
    }
  }
  return std::make_shared<engine::render::Texture>(pixels, pixels, std::move(rgba), DEFAULT_FACE_TEXTURE);
}

std::shared_ptr<engine::render::Texture> GetDefaultFace() {
  engine::render::TextureLibrary& library = engine::render::TextureLibrary::Global();
  if (library.Contains(DEFAULT_FACE_TEXTURE)) {
    // If the library lists the name but returns no texture, the face is drawn and added again, so
    // the caller still gets one.
    if (std::shared_ptr<engine::render::Texture> known = library.Find(DEFAULT_FACE_TEXTURE)) return known;
  }
  std::shared_ptr<engine::render::Texture> face = DrawDefaultFace();
  library.Add(DEFAULT_FACE_TEXTURE, face);
  return face;
}

}  // namespace game::presentation::looks
