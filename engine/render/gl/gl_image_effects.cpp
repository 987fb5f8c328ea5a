#include "engine/render/gl/gl_image_effects.h"

#include "engine/core/log.h"

namespace engine::render::gl {

namespace {

const char* const EFFECT_VERTEX_SHADER = R"(#version 300 es
out vec2 vUv;

void main() {
  // One triangle that covers the screen, made from the vertex number alone.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Daybreak: the light of a morning sky rises from behind the board, as if from beyond a wall. A warm
// haze and slowly swaying rays spread from a sun just below the top of the picture, what is bright
// glows softly, and the colours warm a little. The bands along the top and bottom edges, where the
// interface sits, keep their sky as it is, so buttons and texts read as well as without the effect.
// At strength 0 it is the picture as it is.
const char* const DAYBREAK_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;

in vec2 vUv;

uniform sampler2D uScene;
uniform vec2 uPixelSize;
uniform float uStrength;
uniform float uTime;

out vec4 fragColor;

const vec3 SUNLIGHT = vec3(1.0, 0.76, 0.48);

vec3 BrightPart(vec3 color) {
  return max(color - vec3(0.72), vec3(0.0)) * (1.0 / 0.28);
}

void main() {
  vec3 scene = texture(uScene, vUv).rgb;
  float shorter = min(uPixelSize.x, uPixelSize.y);

  // The interface's bands: the full effect from a third of the shorter side in from the top or bottom.
  float fromTop = (1.0 - vUv.y) * uPixelSize.y;
  float fromBottom = vUv.y * uPixelSize.y;
  float open = smoothstep(0.12, 0.36, fromTop / shorter) * smoothstep(0.12, 0.36, fromBottom / shorter);
  float strength = clamp(uStrength, 0.0, 1.0) * open;

  // The glow: the bright parts of the picture on two rings around the pixel.
  vec2 radius = vec2(shorter * 0.010) / uPixelSize;
  vec3 glow = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    float angle = float(i) * 0.785398 + 0.3927;
    vec2 offset = vec2(cos(angle), sin(angle)) * radius;
    glow += BrightPart(texture(uScene, vUv + offset).rgb);
    glow += BrightPart(texture(uScene, vUv + offset * 2.4).rgb) * 0.6;
  }
  glow *= 1.0 / 12.8;

  // The sun stands behind the board's far side, a little right of the middle; distances are in
  // shorter sides, so the light has the same shape on a phone and on a wide screen.
  vec2 fromSun = (vUv - vec2(0.6, 0.74)) * uPixelSize / shorter;
  float distance = length(fromSun);
  float angle = atan(fromSun.x, -fromSun.y);
  float rays = 0.5 + 0.5 * sin(angle * 11.0 + uTime * 0.23) * sin(angle * 19.0 - uTime * 0.17);
  rays = smoothstep(0.25, 1.0, rays);
  float haze = exp(-distance * distance * 3.0);
  vec3 light = SUNLIGHT * (0.34 * haze + 0.16 * rays * exp(-distance * 2.4) * smoothstep(0.02, 0.2, distance));

  // The light is screened over the picture, so nothing dark turns flat and nothing bright burns out.
  vec3 color = vec3(1.0) - (vec3(1.0) - scene) * (vec3(1.0) - light * strength);
  color += glow * SUNLIGHT * (0.28 * strength);
  color = mix(color, color * vec3(1.04, 1.0, 0.93), strength);

  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

}  // namespace

const char* ImageEffectFragmentSource(const std::string& name) {
  if (name == "Daybreak") return DAYBREAK_FRAGMENT_SHADER;
  return nullptr;
}

GlProgram* GlImageEffects::Get(const std::string& name) {
  auto found = _programs.find(name);
  if (found == _programs.end()) {
    std::unique_ptr<GlProgram> program;
    if (const char* source = ImageEffectFragmentSource(name)) {
      program = std::make_unique<GlProgram>("image effect " + name, EFFECT_VERTEX_SHADER, source);
    } else {
      LogError("GL: no image effect named '" + name + "'; the scene is drawn without it");
    }
    found = _programs.emplace(name, std::move(program)).first;
  }
  GlProgram* program = found->second.get();
  return program && program->IsValid() ? program : nullptr;
}

void GlImageEffects::Draw(GlProgram& program, const Material* material, GLuint sceneTexture,
                          glm::ivec2 pixelSize, GLuint emptyArray) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program.Use();
  glUniform1i(program.Uniform("uScene"), 0);
  glUniform2f(program.Uniform("uPixelSize"), static_cast<float>(pixelSize.x),
              static_cast<float>(pixelSize.y));
  if (material) {
    // "_Strength" becomes "uStrength": the material's names with the shader's prefix.
    const auto uniformOf = [](int id) {
      const std::string name = Material::PropertyName(id);
      return "u" + (name.starts_with('_') ? name.substr(1) : name);
    };
    for (const auto& [id, value] : material->GetFloats())
      glUniform1f(program.Uniform(uniformOf(id).c_str()), value);
    for (const auto& [id, value] : material->GetColors()) {
      glUniform4f(program.Uniform(uniformOf(id).c_str()), value.r, value.g, value.b, value.a);
    }
    for (const auto& [id, value] : material->GetVectors()) {
      glUniform4f(program.Uniform(uniformOf(id).c_str()), value.x, value.y, value.z, value.w);
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::render::gl
