// The game's authored colour moods: calm day skies for most levels, a few night skies, and the moods of
// the options, wardrobe and encyclopedia screens.
#pragma once

#include <vector>

#include "game/presentation/colors_preset.h"

namespace game::presentation {

class ColorsManager;

// The level presets, in the order levels name them.
std::vector<ColorsPreset> MakeLevelPresets();
ColorsPreset MakeOptionsPreset();
ColorsPreset MakeWardrobePreset();
ColorsPreset MakeEncyclopediaPreset();
// Hands the manager all of the above.
void ApplyAuthoredPresets(ColorsManager& manager);

}  // namespace game::presentation
