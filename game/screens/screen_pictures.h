// The screens' own pictures, drawn by our code at a size that stays sharp on a dense phone screen: the
// five flags of the language choice in their own colours, and the pop-ups' rounded backing. The
// buttons' icons are the interface's own (engine/ui/icons.h).
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "game/persistence/setting_choices.h"

namespace game::screens {

// A white rounded bar (a pop-up's backing), tinted by its image.
std::shared_ptr<engine::render::Texture> MakeRoundedPanelTexture();
// Three to two, with rounded corners.
std::shared_ptr<engine::render::Texture> MakeFlagTexture(persistence::SupportedLanguages language);

}  // namespace game::screens
