// What wireless transmitters and receivers share: their parts (antenna, glow, conductor), the antenna
// toggler that lights the antenna, the conductor toggler that lights the conductor like a neutral wire,
// and the glow whose alpha follows the antenna.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/animation/activity_shader_toggler.h"

namespace game::mechanisms {

// The parts a power tile animates; missing ones are made as plain children of the tile.
void EnsurePowerTileParts(engine::scene::Object& owner, int tileHeight, engine::scene::Object*& antenna,
                          engine::scene::Object*& highlight, engine::scene::Object*& conductor);

// The glow's own material, and its authored colour (whose alpha the animation replaces).
struct PowerHighlight {
  std::shared_ptr<engine::render::Material> material;
  int colorId = -1;
  glm::vec4 color{1.0f};
};
PowerHighlight SetupPowerHighlight(engine::scene::Object& highlight);
// The glow's "_Color" at an animation progress: the authored colour with an eased alpha.
void UpdatePowerHighlight(const PowerHighlight& highlight, float progress);

// Both togglers step after every fixed step on scaled time and are set up but not yet put into their
// first state, so the caller can add its callbacks first.
std::unique_ptr<animation::ActivityShaderToggler> CreateAntennaToggler(engine::scene::Object& owner,
                                                                          engine::scene::Object& antenna,
                                                                          float activationDuration,
                                                                          float deactivationDuration,
                                                                          float activeness);
// Lit like a neutral wire, in the tile's own conductor colours.
std::unique_ptr<animation::ActivityShaderToggler> CreatePowerConductorToggler(
    engine::scene::Object& owner, engine::scene::Object& conductor, float activationDuration,
    float deactivationDuration, const glm::vec4& activeColor, const glm::vec4& inactiveColor,
    float activeness);

}  // namespace game::mechanisms
