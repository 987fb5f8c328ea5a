// What the two ends of wireless power share: their parts (an antenna, a glow, a conductor lit like a
// neutral wire), the authored durations and conductor colours, and the two togglers that light antenna
// and conductor together while the glow follows the antenna. The ends differ in what they do when the
// antenna settles.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class PowerTile : public board::Tile {
 public:
  // Pairs transmitters with the receiver of the same colour.
  enum class PowerColor : int32_t { Blue = 0, Red = 1 };

  // The "_Activity" value of the lit look.
  static constexpr float ACTIVENESS = 1.0f;

  // Authored. The parts are made at set-up when none was given.
  PowerColor powerColor = PowerColor::Blue;
  engine::scene::Object* antenna = nullptr;
  // A glow shown while powered.
  engine::scene::Object* highlight = nullptr;
  // A part lit like a wire.
  engine::scene::Object* conductor = nullptr;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  glm::vec4 conductorActiveColor{1.0f};
  glm::vec4 conductorInactiveColor{1.0f};
  // Played when it starts to light up.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  ~PowerTile() override;

 protected:
  // The glow's own material, the id of "_Color" and its authored colour (whose alpha the antenna's
  // progress replaces).
  struct Highlight {
    std::shared_ptr<engine::render::Material> material;
    int colorId = -1;
    glm::vec4 color{1.0f};
  };

  PowerTile();

  // Makes the missing parts and finds the glow's material; call first at set-up.
  void SetupParts();
  // The glow at an antenna progress: the authored colour with an eased alpha.
  void ShowHighlightAt(float progress);
  // Both togglers, stepping after every fixed step and resting dark. The glow is shown as the antenna
  // starts to light and follows its progress; `onAntennaSettled` runs whenever the antenna's move ends,
  // the first time as it comes to rest dark here.
  void SetupTogglers(animation::GenericToggler::OnFinishedEvent onAntennaSettled);
  // Starts antenna and conductor towards lit or dark (nothing before set-up).
  void SetLit(bool lit);
  // Lit and resting, not animating.
  bool IsLitAndResting() const;
  bool IsAntennaMoving() const { return _antennaToggler && _antennaToggler->IsTogglingState(); }

 private:
  std::unique_ptr<animation::ActivityShaderToggler> _antennaToggler;
  std::unique_ptr<animation::ActivityShaderToggler> _conductorToggler;
  Highlight _highlight;
};

}  // namespace game::mechanisms
