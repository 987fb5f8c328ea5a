// The GLSL ES 3.00 sources of the GL renderer's passes: lit meshes (instanced), the background
// gradient, camera-facing particles, textured quads drawn straight into a render target, and the
// interface's quads (in pixels, each with its own colour).
#pragma once

namespace engine::render::gl {

// Attribute locations shared by the sources and the code that feeds them.
enum MeshAttribute { POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, MODEL = 4 };  // MODEL takes 4 to 7
enum ParticleAttribute { PARTICLE_CENTRE = 0, PARTICLE_SIZE = 1, PARTICLE_COLOR = 2 };
enum QuadAttribute { QUAD_POSITION = 0, QUAD_UV = 1 };
enum UiAttribute { UI_POSITION = 0, UI_UV = 1, UI_COLOR = 2 };

extern const char* const MESH_VERTEX_SHADER;
extern const char* const MESH_FRAGMENT_SHADER;
extern const char* const BACKGROUND_VERTEX_SHADER;
extern const char* const BACKGROUND_FRAGMENT_SHADER;
extern const char* const PARTICLE_VERTEX_SHADER;
extern const char* const PARTICLE_FRAGMENT_SHADER;
extern const char* const QUAD_VERTEX_SHADER;
extern const char* const QUAD_FRAGMENT_SHADER;
extern const char* const UI_VERTEX_SHADER;
extern const char* const UI_FRAGMENT_SHADER;

}  // namespace engine::render::gl
