#include "game/flow/level_switch_guard.h"

#include <cstdio>
#include <cstdlib>

namespace game::flow {

#ifdef ZIMBOR_LEVEL_SWITCH_GUARD
LevelSwitchGuard::LevelSwitchGuard() : _isArmed(true) {}
#else
LevelSwitchGuard::LevelSwitchGuard() : _isArmed(false) {}
#endif

void LevelSwitchGuard::Watch(bool isSwitchRunning, const std::string& unitName, double now,
                             const std::function<std::string()>& describe) {
  if (!_isArmed) return;
  if (!isSwitchRunning) {
    _startedAt = -1.0;
    return;
  }
  if (_startedAt < 0.0) {
    _startedAt = now;
    _startedFrom = unitName.empty() ? "no level" : unitName;
    return;
  }
  if (now - _startedAt <= MAX_SWITCH_SECONDS) return;
  // Straight to the error stream: a log sink may be collecting for a report that never comes.
  std::fprintf(stderr, "Level switch from %s has not ended after %.0f s: %s\n", _startedFrom.c_str(),
               MAX_SWITCH_SECONDS, describe().c_str());
  std::abort();
}

}  // namespace game::flow
