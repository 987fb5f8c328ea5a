// One frame of the game, in a fixed order: unit loads, starts, fixed steps (each followed by the
// routines waiting for it), per-frame hooks, routines, delayed calls, late hooks, deferred destroys.
// Apps call Tick with the real time of the frame; headless runs step it with a fixed frame time.
#pragma once

namespace engine::scene {
class Scene;
}

namespace engine::time {

class FrameLoop {
 public:
  explicit FrameLoop(scene::Scene& scene) : _scene(scene) {}

  void Tick(float realSeconds);
  void RunFrames(int count, float frameSeconds = 1.0f / 60.0f);
  // Runs whole frames until at least `seconds` of real time have passed.
  void RunSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

 private:
  scene::Scene& _scene;
};

}  // namespace engine::time
