// The GL renderer's image effects: one program per effect name of ImageEffectNames, compiled on the
// first picture that asks for it (a game whose levels use none compiles none). Each reads the scene's
// picture ("uScene") across a full-screen triangle, and takes its material's named parameters as
// uniforms: a float "_Strength" is "uStrength", a colour or vector "_Tint" is "uTint".
#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_program.h"
#include "engine/render/material.h"

namespace engine::render::gl {

class GlImageEffects {
 public:
  // The effect's program, or nullptr for a name the renderer does not know or a program that failed
  // (the scene then goes to the screen as it is).
  GlProgram* Get(const std::string& name);
  // Draws the scene's picture through the effect into the bound framebuffer's viewport.
  void Draw(GlProgram& program, const Material* material, GLuint sceneTexture, glm::ivec2 pixelSize,
            GLuint emptyArray);

 private:
  std::map<std::string, std::unique_ptr<GlProgram>> _programs;
};

// The effects' fragment sources by name; nullptr for a name without one.
const char* ImageEffectFragmentSource(const std::string& name);

}  // namespace engine::render::gl
