// Where the board's sounds go: the tiles' channel, the interface channel (a sound that must be heard
// above the board) and the wires' channel. The board owns this small interface; the audio controller
// above implements it and hangs it on the scene. With nobody listening the sounds are not played.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::scene {
class Scene;
}

namespace game::board {

class ITileSounds {
 public:
  using Clip = std::shared_ptr<const engine::audio::AudioClip>;

  // The scene's tile sounds, or nullptr.
  static ITileSounds* Of(const engine::scene::Scene& scene);

  virtual ~ITileSounds() = default;
  virtual void PlayTileSfx(Clip clip) = 0;
  virtual void PlayUiSfx(Clip clip) = 0;
  // A tile sound at most once a frame: many wires switching together sound as one.
  virtual void PlayWireSfx(Clip clip) = 0;
  // The shared machine loops (the numbers are the audio controller's loop channels): each sounds
  // while at least one machine of its kind wants it, so every Play is matched by one Stop.
  enum class MachineLoop : int { Conveyor = 0, Elevator = 1, MovingPlatform = 2, Shredder = 3 };
  virtual void PlayMachineLoop(MachineLoop loop, Clip clip) = 0;
  virtual void StopMachineLoop(MachineLoop loop) = 0;
};

}  // namespace game::board
