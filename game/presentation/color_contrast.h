// How well a colour reads against another, as the web's accessibility guidelines measure it: the ratio
// of the two colours' relative luminances (each plus 0.05), from 1 (the same) to 21 (black on white).
// Texts and button icons want at least 4.5 against every part of the background they sit on.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/presentation/background_colors.h"
#include "game/presentation/colors_preset.h"

namespace game::presentation {

// The least contrast ordinary text and the icons of buttons should have.
inline constexpr float MIN_TEXT_CONTRAST = 4.5f;
// The least for other parts of the interface a player must see (close buttons over their panels).
inline constexpr float MIN_GRAPHIC_CONTRAST = 3.0f;

// From 0 (black) to 1 (white), of the colour's sRGB channels; alpha is ignored.
float GetRelativeLuminance(glm::vec4 color);
// `foreground` laid over `background` with its own alpha, against `background`.
float GetContrastRatio(glm::vec4 foreground, glm::vec4 background);
// The gradient's colour at (u, v): u from the left (0) to the right (1), v from the top (0) down.
glm::vec4 SampleBackground(const BackgroundColors& colors, float u, float v);
// The least contrast of `foreground` against the gradient, sampled on a grid of 5 × 5 points, and the
// point where it is least.
float GetLeastContrast(glm::vec4 foreground, const BackgroundColors& colors, glm::vec2* where = nullptr);

// What of the preset does not read on its own background: its textColor and buttonColor below
// MIN_TEXT_CONTRAST, its closeButtonColor below MIN_GRAPHIC_CONTRAST, each named with the preset, the
// ratio and where on the background it is least. Empty when all read well.
std::vector<std::string> FindLowContrastColors(const ColorsPreset& preset);

}  // namespace game::presentation
