// The game's logo, drawn by code: Zimbor's face as a white silhouette on a clear picture — a rounded
// cube outline, two eyes with a glint cut out and a wide smile — which the loader tints with the mood's
// text colour. Everything it draws is white; the shapes live in the picture's alpha.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace game::presentation::looks {

inline constexpr const char* LOGO_TEXTURE = "ZimborLogo";

// A new picture of the logo, `size` pixels square.
engine::resources::Image DrawLogo(int size = 256);
// The logo, drawn once and kept in the texture library under LOGO_TEXTURE.
std::shared_ptr<engine::render::Texture> GetLogo();

}  // namespace game::presentation::looks
