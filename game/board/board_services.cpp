// The board's interfaces as the scene holds them.
#include "engine/scene/scene.h"
#include "game/board/level_events.h"
#include "game/board/tile_sounds.h"
#include "game/board/wardrobe_services.h"
#include "game/board/zimbor_guest.h"

namespace game::board {

ITileSounds* ITileSounds::Of(const engine::scene::Scene& scene) {
  return scene.GetService<ITileSounds>();
}

ILevelEvents* ILevelEvents::Of(const engine::scene::Scene& scene) {
  return scene.GetService<ILevelEvents>();
}

IWardrobeServices* IWardrobeServices::Of(const engine::scene::Scene& scene) {
  return scene.GetService<IWardrobeServices>();
}

float GetLevelOffset(const engine::scene::Scene& scene) {
  // The level controller's default drop height, for boards set up without one (tools, tests).
  constexpr float LEVEL_OFFSET_WITHOUT_CONTROLLER = 20.0f;
  const ILevelEvents* level = ILevelEvents::Of(scene);
  return level ? level->GetLevelOffset() : LEVEL_OFFSET_WITHOUT_CONTROLLER;
}

ZimborGuest* ZimborGuest::Of(const engine::scene::Scene& scene) {
  return scene.GetService<ZimborGuest>();
}

}  // namespace game::board
