// Zimbor's look: a soft rounded cube drawn by the renderer on Zimbor's own object. Its face side (the
// face direction in Zimbor's own frame) shows the whole face picture; the other five sides show the
// picture's plain skin corner, so the default face drawn here and any face composed later dress the
// same mesh: only the material's "_MainTex" changes.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::scene {
class Object;
}

namespace game::presentation::looks {

class LookCache;

inline constexpr float ZIMBOR_SIZE = 0.96f;

// The cube with the face on the side that `faceDirection` points to (the nearest axis).
std::shared_ptr<const engine::render::Mesh> GetZimborMesh(LookCache& looks, const glm::vec3& faceDirection);
// White, lit, textured with the default face.
std::shared_ptr<engine::render::Material> GetZimborMaterial(LookCache& looks);

// Gives Zimbor's object its cube, with the face where its Zimbor behaviour (if any) says the face is.
// A renderer that already draws a mesh keeps it.
void DressZimbor(engine::scene::Object& object);

}  // namespace game::presentation::looks
