// A watch on the level cycle: a level switch that has not ended MAX_SWITCH_SECONDS of the game's
// unscaled time after it began (a level that never hides, never loads or never appears) stops the
// game with the switch named, so that a long unattended run cannot go on past a player stranded
// between two levels. Debug and sanitizer builds arm it from the start; tests may arm it anywhere.
#pragma once

#include <functional>
#include <string>

namespace game::flow {

class LevelSwitchGuard {
 public:
  // No switch, with its waits and both animations at their slowest, comes near this.
  static constexpr double MAX_SWITCH_SECONDS = 10.0;

  LevelSwitchGuard();

  void SetArmed(bool armed) { _isArmed = armed; }
  bool IsArmed() const { return _isArmed; }
  // Once a frame: whether a switch runs and the unit on the board. `describe` says where the switch
  // stands; it is asked only once the switch has run too long.
  void Watch(bool isSwitchRunning, const std::string& unitName, double now,
             const std::function<std::string()>& describe);
  // The level has appeared: a switch that follows at once (a request that waited) is timed on its own.
  void OnSwitchEnded() { _startedAt = -1.0; }

 private:
  bool _isArmed;
  // When the running switch began and the unit it left; negative while none runs.
  double _startedAt = -1.0;
  std::string _startedFrom;
};

}  // namespace game::flow
