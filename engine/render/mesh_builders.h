// Small procedural shapes the tile models are made of: boxes (plain and with bevelled edges), planes and
// cylinders, centred on the origin. Texture coordinates read upright on every face as the camera sees
// it, so a picture on a box face is never mirrored.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace engine::render {

// The faces of a box, by the axis their normal points along.
enum class BoxFace { Right, Left, Top, Bottom, Front, Back };  // +x, -x, +y, -y, +z, -z

// Per face, the rectangle of the texture it shows: (u0, v0, u1, v1).
using BoxFaceUvs = std::array<glm::vec4, 6>;
inline constexpr BoxFaceUvs FULL_TEXTURE_ON_EVERY_FACE = {glm::vec4(0, 0, 1, 1), glm::vec4(0, 0, 1, 1),
                                                          glm::vec4(0, 0, 1, 1), glm::vec4(0, 0, 1, 1),
                                                          glm::vec4(0, 0, 1, 1), glm::vec4(0, 0, 1, 1)};

Mesh MakeBox(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f),
             const BoxFaceUvs& faceUvs = FULL_TEXTURE_ON_EVERY_FACE);
// A box whose twelve edges are cut off at `bevel` from each face (clamped to just under half the
// smallest side), with flat-shaded facets; each face's picture spans the whole face, bevels included.
Mesh MakeBevelledBox(const glm::vec3& size, float bevel, const glm::vec4& color = glm::vec4(1.0f),
                     const BoxFaceUvs& faceUvs = FULL_TEXTURE_ON_EVERY_FACE);
// A rectangle in the x-z plane, facing up.
Mesh MakePlane(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));
// An upright cylinder (along y) with smooth sides and flat caps; at least 3 segments.
Mesh MakeCylinder(float radius, float height, int segments = 24, const glm::vec4& color = glm::vec4(1.0f));

}  // namespace engine::render
