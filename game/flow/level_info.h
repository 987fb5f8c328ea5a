// A level's own settings: the colour preset it loads with, what it unlocks and reports, which
// gameplay buttons and hint panel it shows, and who speaks in its story dialog. One per level, on its
// own object; the level controller reads it when the level has loaded.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "game/flow/level_specific_ui.h"
#include "game/persistence/achievement.h"
#include "game/texts/dialog_zimbor_type.h"

namespace game::flow {

class LevelInfo : public engine::scene::Behaviour {
 public:
  // Index of the colour preset applied on load; a negative value keeps the current preset.
  int colorsPreset = 0;
  bool allowZimborMovement = true;
  // Encyclopedia entries unlocked once the level is loaded; 0 or less unlocks nothing.
  int unlockedEncyclopediaEntriesCount = -1;
  // Reported every time the level is loaded.
  persistence::Achievement unlockedAchievement = persistence::Achievement::None;
  bool showOptionsButton = true;
  bool showEncyclopediaButton = true;
  bool showLevelsButton = true;
  bool showLevelRestartButton = true;
  bool showCameraRotationButtons = true;
  LevelSpecificUI levelSpecificUI = LevelSpecificUI::None;
  // The speakers of the level's story dialog, indexed by DialogZimborType.
  std::vector<texts::DialogZimborType> dialogZimbors;
};

}  // namespace game::flow
