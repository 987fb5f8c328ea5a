// The fourteen achievements the game reports to the game services. The value is also the index into
// the saved game's achievement records; None stands for "no achievement" where a level names one.
#pragma once

#include <cstdint>

namespace game::persistence {

enum class Achievement : int32_t {
  None = -1,
  ANewZimbor = 0,
  TheOutcast = 1,
  SurprisingResults = 2,
  TheExplorer = 3,
  MemoryCorruption = 4,
  Curiosity = 5,
  TheReturn = 6,
  AlmostHuman = 7,
  TheFinalTests = 8,
  TheEmergency = 9,
  TheConsciousMind = 10,
  NewPuzzles = 11,
  IsItOver = 12,
  ThePuzzleMaster = 13,
};

}  // namespace game::persistence
