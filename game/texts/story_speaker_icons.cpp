#include "game/texts/story_speaker_icons.h"

#include <numbers>

namespace game::texts {
namespace {

using engine::ui::VectorShape;

constexpr glm::vec4 INK{0.12f, 0.12f, 0.16f, 1.0f};

// A cube seen from the front with its face: eyes and a smile; `wide` eyes for the younger one.
std::shared_ptr<const VectorShape> MakeCubeFace(glm::vec4 skin, glm::vec4 edge, bool wide) {
  auto shape = std::make_shared<VectorShape>(glm::vec2(24.0f));
  shape->Paint(edge).RoundedRectangle({1.0f, 1.0f}, {23.0f, 23.0f}, 4.0f);
  shape->Paint(skin).RoundedRectangle({2.5f, 2.5f}, {21.5f, 21.5f}, 3.0f);
  const float eyeRadius = wide ? 2.6f : 1.8f;
  shape->Paint(INK).Circle({8.0f, 14.5f}, eyeRadius).Circle({16.0f, 14.5f}, eyeRadius);
  if (wide) shape->Paint(glm::vec4(1.0f)).Circle({8.8f, 15.4f}, 0.9f).Circle({16.8f, 15.4f}, 0.9f);
  const float pi = std::numbers::pi_v<float>;
  shape->Paint(INK).Arc({12.0f, 10.0f}, wide ? 3.0f : 4.0f, pi * 1.15f, pi * 1.85f, 1.6f);
  return shape;
}

// A soft dot with rings going out from it: a voice that is heard and not seen.
std::shared_ptr<const VectorShape> MakeVoice() {
  auto shape = std::make_shared<VectorShape>(glm::vec2(24.0f));
  const glm::vec4 glow{0.78f, 0.82f, 1.0f, 1.0f};
  shape->Paint(glm::vec4(0.30f, 0.34f, 0.62f, 1.0f)).Circle({12.0f, 12.0f}, 11.0f);
  shape->Paint(glow).Circle({12.0f, 12.0f}, 2.8f);
  shape->Paint(glm::vec4(glow.r, glow.g, glow.b, 0.8f)).Ring({12.0f, 12.0f}, 6.4f, 5.2f);
  shape->Paint(glm::vec4(glow.r, glow.g, glow.b, 0.5f)).Ring({12.0f, 12.0f}, 9.6f, 8.4f);
  return shape;
}

}  // namespace

std::shared_ptr<const engine::ui::VectorShape> GetSpeakerIcon(DialogZimborType speaker) {
  static const auto zimbor = MakeCubeFace({1.0f, 0.80f, 0.36f, 1.0f}, {0.85f, 0.55f, 0.16f, 1.0f}, false);
  static const auto voice = MakeVoice();
  static const auto pip = MakeCubeFace({0.62f, 0.90f, 0.62f, 1.0f}, {0.30f, 0.66f, 0.36f, 1.0f}, true);
  switch (speaker) {
    case DialogZimborType::DialogZimbor1:
      return zimbor;
    case DialogZimborType::DialogZimbor2:
      return voice;
    case DialogZimborType::DialogZimbor3:
      return pip;
    case DialogZimborType::None:
      break;
  }
  return nullptr;
}

}  // namespace game::texts
