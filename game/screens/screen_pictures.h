// The pictures of the screens' buttons, drawn by our own code from simple shapes (rings, bars,
// triangles) at a size that stays sharp on a dense phone screen: the icons white on transparent, so
// the colour preset tints them, and the five flags of the language choice in their own colours.
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "game/persistence/setting_choices.h"

namespace game::screens {

enum class ScreenIcon { Options, Encyclopedia, Levels, Restart, RotateLeft, RotateRight, Close };

std::shared_ptr<engine::render::Texture> MakeIconTexture(ScreenIcon icon);
// A white rounded bar (a pop-up's backing), tinted by its image.
std::shared_ptr<engine::render::Texture> MakeRoundedPanelTexture();
// Three to two, with rounded corners.
std::shared_ptr<engine::render::Texture> MakeFlagTexture(persistence::SupportedLanguages language);

}  // namespace game::screens
