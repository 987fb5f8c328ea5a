// What the machines that move guests ask of the game around them: the shared loop sounds (belts, lifts,
// platforms) and the level controller's hold on the switch to another level. Without a provider on the
// scene (the board's own tests) nothing sounds and nothing holds.
#pragma once

#include "engine/scene/scene.h"
#include "game/board/level_events.h"
#include "game/board/tile_sounds.h"

namespace game::mechanisms {

inline void PlayMachineLoop(const engine::scene::Scene& scene, board::ITileSounds::MachineLoop loop,
                            board::ITileSounds::Clip clip) {
  if (board::ITileSounds* sounds = board::ITileSounds::Of(scene))
    sounds->PlayMachineLoop(loop, std::move(clip));
}

inline void StopMachineLoop(const engine::scene::Scene& scene, board::ITileSounds::MachineLoop loop) {
  if (board::ITileSounds* sounds = board::ITileSounds::Of(scene)) sounds->StopMachineLoop(loop);
}

// The level controller's hold on the switch to another level, for boards set up without one (tests).
inline bool CanHoldLevelSwitch(const engine::scene::Scene& scene) {
  const board::ILevelEvents* level = board::ILevelEvents::Of(scene);
  return !level || level->CanAddObjectPreventingUnloadAnimation();
}
inline void HoldLevelSwitch(const engine::scene::Scene& scene) {
  if (board::ILevelEvents* level = board::ILevelEvents::Of(scene))
    level->AddObjectPreventingUnloadAnimation();
}
inline void ReleaseLevelSwitch(const engine::scene::Scene& scene) {
  if (board::ILevelEvents* level = board::ILevelEvents::Of(scene))
    level->RemoveObjectPreventingUnloadAnimation();
}
inline bool IsLevelPaused(const engine::scene::Scene& scene) {
  const board::ILevelEvents* level = board::ILevelEvents::Of(scene);
  return level && level->IsGamePaused();
}

}  // namespace game::mechanisms
