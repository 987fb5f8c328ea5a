// The game's two clocks. Scaled time stops when the time scale is 0 (the level is paused); unscaled
// time keeps running. Fixed steps are paid for with scaled time, so none run while paused.
#pragma once

#include <cstdint>

namespace engine::time {

class Clock {
 public:
  // Scaled time of this frame; inside a fixed step it is the fixed time step.
  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double Time() const { return _inFixedStep ? _fixedTime : _time; }
  double UnscaledTime() const { return _unscaledTime; }
  double FixedTime() const { return _fixedTime; }

  float GetTimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  float GetFixedDeltaTime() const { return _fixedDeltaTime; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = step < 0.0f ? 0.0f : step; }
  // Longest frame the game accepts; a longer hitch is cut to this, so the board never jumps.
  float GetMaximumDeltaTime() const { return _maximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
  // Frames per second the app aims for (0 = as fast as the display allows).
  int GetTargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  std::uint64_t FrameCount() const { return _frameCount; }
  std::uint64_t FixedStepCount() const { return _fixedStepCount; }
  bool InFixedStep() const { return _inFixedStep; }

  // Driven by the frame loop.
  void BeginFrame(float realSeconds);
  // Starts the next fixed step owed by scaled time; false when none is due.
  bool BeginFixedStep();
  void EndFixedStep() { _inFixedStep = false; }

 private:
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  double _fixedAccumulator = 0.0;
  float _timeScale = 1.0f;
  float _fixedDeltaTime = 0.02f;
  float _maximumDeltaTime = 1.0f / 3.0f;
  int _targetFrameRate = 60;
  int _fixedStepsThisFrame = 0;
  std::uint64_t _frameCount = 0;
  std::uint64_t _fixedStepCount = 0;
  bool _inFixedStep = false;
};

}  // namespace engine::time
