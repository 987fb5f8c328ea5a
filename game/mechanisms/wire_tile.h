// A wire segment: a tile whose conductor lights up when it is powered and that passes the power on only
// once its glow has finished, so a signal visibly runs along a wire. It may wait for several powered
// inputs, and it may take over the colours of the button that feeds it and hand them downstream.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/static_materials.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class WireTile : public board::Tile {
 public:
  enum class WireColor : int32_t { Neutral = 0, Red = 1, Blue = 2 };

  // The "_Activity" value of the lit look.
  static constexpr float ACTIVENESS = 1.0f;

  // Authored.
  // The part that lights up; made at set-up when none was given.
  engine::scene::Object* conductor = nullptr;
  // Powered inputs needed before the wire lights; a negative value means one is enough.
  int32_t requiredActiveInputs = -1;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.1f;
  // Lit ("_ActiveColor") and dark ("_Color") colours; a propagated colour replaces them.
  glm::vec4 activeColor{1.0f};
  glm::vec4 inactiveColor{1.0f};
  bool acceptPropagatedColor = true;
  // Played when the wire receives power.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  WireTile();
  ~WireTile() override;

  // Takes over a button's colours and floods them downstream (at pre-set-up, before any wire's
  // set-up). Refused by a wire that does not accept colours, for Neutral, and from a tile that is not
  // one of its inputs; a wire that already carries the colour stops the flood, so loops end.
  void PropagateColor(Tile& sourceTile, const glm::vec4& propagatedActiveColor,
                      const glm::vec4& propagatedInactiveColor, WireColor wireColor);
  // Makes sure the scene's pair of that look exists, made from the conductor's material and the
  // colours by the first object of the look; the power tiles use it for Neutral.
  static const board::StaticMaterials& SetupConductorMaterials(
      engine::scene::Scene& scene, WireColor wireColor, const engine::render::Material& conductorMaterial,
      const glm::vec4& propagatedActiveColor, const glm::vec4& propagatedInactiveColor);
  // The scene's pair of that look, or nullptr before its first object.
  static const board::StaticMaterials* GetConductorMaterials(engine::scene::Scene& scene,
                                                             WireColor wireColor);

  WireColor GetWireColor() const { return _wireColor; }
  // Lit and resting (its outputs are powered).
  bool IsLit() const;
  const animation::ActivityShaderToggler* GetActivityToggler() const { return _activityToggler.get(); }

  bool IsWireTile() const override { return true; }
  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  // Lit; settling while it lights up or goes dark.
  std::int32_t GetSolverState() const override { return IsLit() ? 1 : 0; }
  bool IsSettling() const override;

 protected:
  void OnSetup() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  void OnActivityToggle(bool isFirstActive);
  engine::scene::Object& EnsureConductor();
  // The conductor's shared material, the base of a new pair.
  engine::render::Material GetConductorBaseMaterial();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  WireColor _wireColor = WireColor::Neutral;
};

}  // namespace game::mechanisms
