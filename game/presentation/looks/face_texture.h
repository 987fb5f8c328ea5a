// Zimbor's default face, drawn by code into a texture: skin, two big eyes with a glint, rosy cheeks and
// an open smile. It stands in until the player's composed face replaces it. The face fills the picture
// and leaves a margin of plain skin all round, which the cube's other sides show.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace game::presentation::looks {

inline constexpr const char* DEFAULT_FACE_TEXTURE = "ZimborDefaultFace";
// A square of the picture, in texture coordinates, that is plain skin in any face picture.
inline constexpr glm::vec4 SKIN_AREA{0.02f, 0.02f, 0.07f, 0.07f};

// A new picture of the default face, `size` pixels square.
std::shared_ptr<engine::render::Texture> DrawDefaultFace(int size = 128);
// The default face, drawn once and kept in the texture library under DEFAULT_FACE_TEXTURE.
std::shared_ptr<engine::render::Texture> GetDefaultFace();

}  // namespace game::presentation::looks
