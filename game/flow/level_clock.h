// The play time of the current level, in seconds of unscaled time: it starts when the level has
// appeared, stops while another screen is current and goes on when gameplay returns. The caller hands
// in the unscaled time, so the clock never reads one of its own.
#pragma once

namespace game::flow {

class LevelClock {
 public:
  // The level has appeared: no time yet, counting from now.
  void Restart(double now) {
    _currentLevelTime = 0.0;
    _levelLastTimestamp = now;
    _isRunning = true;
  }
  // Gameplay is back: counting goes on from now.
  void Resume(double now) {
    _levelLastTimestamp = now;
    _isRunning = true;
  }
  // Another screen took over: the stretch since the last stamp is kept.
  void Pause(double now) {
    AddRunningStretch(now);
    _isRunning = false;
  }
  // Adds the stretch that is running now (none while paused) and goes on counting from now.
  void AddRunningStretch(double now) {
    if (!_isRunning) return;
    _currentLevelTime += now - _levelLastTimestamp;
    _levelLastTimestamp = now;
  }

  // Time played before, carried over (the board rebuilt by an undo).
  void AddPlayedSeconds(double seconds) { _currentLevelTime += seconds; }

  double GetCurrentLevelTime() const { return _currentLevelTime; }
  double GetLevelLastTimestamp() const { return _levelLastTimestamp; }
  bool IsRunning() const { return _isRunning; }

 private:
  double _levelLastTimestamp = 0.0;
  double _currentLevelTime = 0.0;
  bool _isRunning = false;
};

}  // namespace game::flow
