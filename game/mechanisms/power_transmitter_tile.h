// The sending end of wireless power: a tile that only consumes activity. While powered its antenna and
// conductor light up and a glow fades in; every time one of its animations ends it tells the receiver
// of its power colour, which powers its own outputs once all its transmitters rest lit.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "game/board/tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_tile_parts.h"
#include "game/animation/activity_shader_toggler.h"

namespace game::mechanisms {

class PowerTransmitterTile : public board::Tile {
 public:
  // The "_Activity" value of the lit look.
  static constexpr float ACTIVENESS = 1.0f;

  // Authored. The parts are made at set-up when none was given.
  PowerReceiverTile::PowerColor powerColor = PowerReceiverTile::PowerColor::Blue;
  engine::scene::Object* antenna = nullptr;
  // A glow shown while powered.
  engine::scene::Object* highlight = nullptr;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // A part lit like a wire.
  engine::scene::Object* conductor = nullptr;
  glm::vec4 conductorActiveColor{1.0f};
  glm::vec4 conductorInactiveColor{1.0f};
  // Played when it receives power.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  PowerTransmitterTile();
  ~PowerTransmitterTile() override;

  // The receiver of its colour registers itself here at its set-up.
  void SetReceiver(PowerReceiverTile* receiver) { _receiver = receiver; }
  PowerReceiverTile* GetReceiver() const { return _receiver; }
  // The antenna rests in the lit state, not animating.
  bool IsTransmitterActive() const;

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;

 protected:
  void OnSetup() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _conductorActivityToggler;
  PowerReceiverTile* _receiver = nullptr;
  // The glow's own material, the id of "_Color" and its authored colour.
  PowerHighlight _highlight;
};

}  // namespace game::mechanisms
