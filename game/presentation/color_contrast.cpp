/*
 * Finds interface colours of a preset that are hard to read on its own gradient.
 * FindLowContrastColors passes each checked colour to GetLeastContrast, which samples the gradient
 * on a grid and takes the ratio at each point from the linearised luminances. The functions keep
 * no state, so they can be called in any order.
 */
#include "game/presentation/color_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::presentation {

namespace {

float ToLinear(float channel) {
  // The clamp keeps luminance within 0 to 1 and so the ratio within 1 to 21, even for channels out
  // of range.
  channel = std::clamp(channel, 0.0f, 1.0f);
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float GetRelativeLuminance(glm::vec4 color) {
  return 0.2126f * ToLinear(color.r) + 0.7152f * ToLinear(color.g) + 0.0722f * ToLinear(color.b);
}

float GetContrastRatio(glm::vec4 foreground, glm::vec4 background) {
  const float alpha = std::clamp(foreground.a, 0.0f, 1.0f);
  // The mix is done on the sRGB values, before ToLinear. Black at alpha 0.5 over white becomes 0.5
  // grey with luminance 0.214, so the ratio is 1.05 / 0.264, about 3.98 and not 21.
  const glm::vec4 seen = glm::vec4(glm::mix(glm::vec3(background), glm::vec3(foreground), alpha), 1.0f);
  const float a = GetRelativeLuminance(seen);
  const float b = GetRelativeLuminance(background);
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

glm::vec4 SampleBackground(const BackgroundColors& colors, float u, float v) {
  const glm::vec4 top = glm::mix(colors.leftTop, colors.rightTop, u);
  const glm::vec4 bottom = glm::mix(colors.leftBottom, colors.rightBottom, u);
  return glm::mix(top, bottom, v);
}

float GetLeastContrast(glm::vec4 foreground, const BackgroundColors& colors, glm::vec2* where) {
  constexpr int STEPS = 4;
  float least = 21.0f;
  for (int i = 0; i <= STEPS; ++i) {
    for (int j = 0; j <= STEPS; ++j) {
      const glm::vec2 point(static_cast<float>(i) / STEPS, static_cast<float>(j) / STEPS);
      const float ratio = GetContrastRatio(foreground, SampleBackground(colors, point.x, point.y));
      // On a tie the first point stays. If no sample falls below 21, `where` is never written, so
      // the caller must give it a starting value.
      if (ratio >= least) continue;
      least = ratio;
      if (where) *where = point;
    }
  }
  return least;
}

std::vector<std::string> FindLowContrastColors(const ColorsPreset& preset) {
  const struct {
    const char* field;
    glm::vec4 color;
    float least;
  } checks[] = {
      {"textColor", preset.textColor, MIN_TEXT_CONTRAST},
      {"buttonColor", preset.buttonColor, MIN_TEXT_CONTRAST},
      {"closeButtonColor", preset.closeButtonColor, MIN_GRAPHIC_CONTRAST},
  };
  std::vector<std::string> problems;
  for (const auto& check : checks) {
    glm::vec2 where(0.0f);
    const float ratio = GetLeastContrast(check.color, preset.backgroundColors, &where);
    if (ratio >= check.least) continue;
    // snprintf cuts a message with a long description at 199 characters.
    char message[200];
    std::snprintf(
        message, sizeof message,
        "preset '%s': %s has contrast %.2f:1 (at least %.1f:1 wanted) at %.2f, %.2f of its background",
        preset.description.c_str(), check.field, ratio, check.least, where.x, where.y);
    problems.emplace_back(message);
  }
  return problems;
}

}  // namespace game::presentation
