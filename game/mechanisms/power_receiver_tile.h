// The receiving end of wireless power: a tile that becomes a source once every transmitter of its power
// colour in the level rests lit, and stops being one as soon as one of them has gone dark. Its antenna
// and conductor light up meanwhile and a glow fades in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "game/board/tile.h"
#include "game/mechanisms/power_tile_parts.h"
#include "game/animation/activity_shader_toggler.h"

namespace game::mechanisms {

class PowerTransmitterTile;

class PowerReceiverTile : public board::Tile {
 public:
  // Pairs transmitters with the receiver of the same colour.
  enum class PowerColor : int32_t { Blue = 0, Red = 1 };

  // The "_Activity" value of the lit look.
  static constexpr float ACTIVENESS = 1.0f;

  // Authored. The parts are made at set-up when none was given.
  PowerColor powerColor = PowerColor::Blue;
  engine::scene::Object* antenna = nullptr;
  // A glow that fades in while powered.
  engine::scene::Object* highlight = nullptr;
  engine::scene::Object* conductor = nullptr;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  glm::vec4 conductorActiveColor{1.0f};
  glm::vec4 conductorInactiveColor{1.0f};
  // Played when it starts to light up.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  PowerReceiverTile();
  ~PowerReceiverTile() override;

  // Called by a transmitter of its colour whenever one of its animations has finished.
  void OnTransmitterActivatyChanged();
  const std::vector<PowerTransmitterTile*>& GetTransmitters() const { return _transmitters; }
  // Lit and resting (its outputs are powered).
  bool IsReceiverActive() const;

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;

 protected:
  void OnSetup() override;

 private:
  void SetupHighlight();
  void SetupTogglers();
  void RegisterTransmitters();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _conductorActivityToggler;
  std::vector<PowerTransmitterTile*> _transmitters;
  // The glow's own material, the id of "_Color" and its authored colour.
  PowerHighlight _highlight;
};

}  // namespace game::mechanisms
