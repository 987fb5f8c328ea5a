// What the mesh shader makes of a material's named parameters, read once per draw. The lit colour is
// mix("_Color", "_ActiveColor", "_Activity") times the vertex colour times the "_MainTex" picture; an
// active surface glows by "_Emission" (its share of unlit colour at full activity); "_Rim" brightens
// the outline; "_Unlit" draws the colour as it is; "_Additive" adds it onto what is behind. Texture
// coordinates are (u, v × "_Scale") + "_UVOffset". Parameters never set take the defaults below.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace engine::render {

struct SurfaceParameters {
  glm::vec4 color{1.0f};
  glm::vec4 activeColor{1.0f};  // the inactive colour when not set
  float activity = 0.0f;
  float scale = 1.0f;
  glm::vec2 uvOffset{0.0f};
  std::string mainTexture;
  float emission = 0.5f;
  float rim = 0.0f;
  bool unlit = false;
  bool additive = false;
  bool transparent = false;  // "_Transparent": blended even when opaque

  // Reads the parameters of a material; no material means all defaults (plain white).
  static SurfaceParameters From(const Material* material);

  // The surface colour before lighting (without vertex colour and picture).
  glm::vec4 GetBaseColor() const { return color + (activeColor - color) * activity; }
  // Drawn after the opaque surfaces, blended, back to front.
  bool IsBlended() const { return transparent || additive || GetBaseColor().a < 0.999f; }
};

}  // namespace engine::render
