// One colour mood of the game: the gradient behind the board, the main light's colour, the colours of
// the interface (buttons, close buttons, arrows, texts, the screen-edge vignette) and the music it asks
// for. Levels name their mood by index into the colour manager's list; some screens have their own.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "game/presentation/background_colors.h"

namespace game::presentation {

class ColorsPreset {
 public:
  enum class MusicTheme : int32_t {
    None = 0,  // leave the music alone
    Day = 1,
    Night = 2,
  };

  // Authored.
  std::string description;
  MusicTheme musicTheme = MusicTheme::None;
  BackgroundColors backgroundColors = BackgroundColors::WHITE;
  glm::vec4 mainLightColor{1.0f};
  glm::vec4 buttonColor{1.0f};
  glm::vec4 closeButtonColor{1.0f};
  glm::vec4 arrowButtonColor{1.0f};
  glm::vec4 textColor{1.0f};
  glm::vec4 vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};

  ColorsPreset Clone() const { return *this; }
  // Every field, the description and the music theme included.
  void CopyTo(ColorsPreset& other) const { other = *this; }
  // Every colour the linear mix of the two presets at `progress`, clamped to 0..1; the description
  // and the music theme stay as they are.
  void Lerp(const ColorsPreset& sourcePreset, const ColorsPreset& destinationPreset, float progress);
};

}  // namespace game::presentation
