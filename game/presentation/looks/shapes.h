// The soft shapes the game's models are made of, beyond the engine's boxes: boxes with truly rounded
// edges, surfaces of revolution (caps, masts, dishes, balls), flat extruded outlines (arrows, crosses),
// glows that fade out, and a way to paint vertex colours by position and normal. All are centred on
// the origin unless said otherwise and carry white vertex colours until painted.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"

namespace game::presentation::looks {

// A box whose edges and corners are rounded with `radius` (clamped to just under half the smallest
// side), `arcSegments` steps per quarter round. Smooth normals; each face's picture spans the face.
engine::render::Mesh MakeRoundedBox(
    const glm::vec3& size, float radius, int arcSegments,
    const engine::render::BoxFaceUvs& faceUvs = engine::render::FULL_TEXTURE_ON_EVERY_FACE);

// A surface of revolution about the y axis. The profile runs from the bottom of the axis outwards and
// up to the top, as (radius, height) points; a point given twice makes a sharp crease there.
engine::render::Mesh MakeLathe(const std::vector<glm::vec2>& profile, int segments);

// A disc of `radius` and `height` standing on y = 0 whose top edge is rounded by `round`.
engine::render::Mesh MakeRoundedDisc(float radius, float height, float round, int segments);
// A flat ring (an annulus) of `height` standing on y = 0.
engine::render::Mesh MakeRing(float innerRadius, float outerRadius, float height, int segments);
engine::render::Mesh MakeSphere(float radius, int rings, int segments);

// A convex outline in the x-z plane (counter-clockwise seen from above) raised from y0 to y1.
engine::render::Mesh MakeExtrusion(const std::vector<glm::vec2>& outline, float y0, float y1);

// Glows, drawn additively: a flat disc on y = 0 bright in its middle and fading out at its rim, and an
// open tube from y = 0 up to `height` fading out towards its top. The fade is in the vertex alpha.
engine::render::Mesh MakeGlowDisc(float radius, float centreAlpha, int segments);
engine::render::Mesh MakeGlowTube(float radius, float height, float bottomAlpha, int segments);

// Multiplies every vertex colour by paint(position, normal).
void Paint(engine::render::Mesh& mesh,
           const std::function<glm::vec4(const glm::vec3& position, const glm::vec3& normal)>& paint);
// Paints a whole mesh one colour (multiplied into what it had).
void Tint(engine::render::Mesh& mesh, const glm::vec4& color);

}  // namespace game::presentation::looks
