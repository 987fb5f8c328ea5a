/*
 * Mixes two presets into this one, colour by colour and alpha included, for one step of a blend. A
 * colour missing from this list would stand still during a blend and jump at its end, when the
 * whole preset is copied.
 */
#include "game/presentation/colors_preset.h"

#include <algorithm>

namespace game::presentation {

void ColorsPreset::Lerp(const ColorsPreset& sourcePreset, const ColorsPreset& destinationPreset,
                        float progress) {
  // Progress outside the range would push colours past either preset; 1.1 counts as 1.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  backgroundColors.Lerp(sourcePreset.backgroundColors, destinationPreset.backgroundColors, p);
  mainLightColor = glm::mix(sourcePreset.mainLightColor, destinationPreset.mainLightColor, p);
  buttonColor = glm::mix(sourcePreset.buttonColor, destinationPreset.buttonColor, p);
  closeButtonColor = glm::mix(sourcePreset.closeButtonColor, destinationPreset.closeButtonColor, p);
  arrowButtonColor = glm::mix(sourcePreset.arrowButtonColor, destinationPreset.arrowButtonColor, p);
  textColor = glm::mix(sourcePreset.textColor, destinationPreset.textColor, p);
  vignetteColor = glm::mix(sourcePreset.vignetteColor, destinationPreset.vignetteColor, p);
}

}  // namespace game::presentation
