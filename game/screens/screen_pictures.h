// The screens' own pictures, drawn by our code at a size that stays sharp on a dense phone screen: the
// five flags of the language choice in their own colours, and the pop-ups' rounded backing. The
// buttons' icons are the interface's own (engine/ui/icons.h).
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "game/persistence/setting_choices.h"

namespace game::screens {

// Each picture is made once and shared by every screen that shows it, while any does.
// A white rounded bar (a pop-up's backing), tinted by its image.
std::shared_ptr<const engine::render::Texture> GetRoundedPanelTexture();
// Three to two, with rounded corners; a value that is no language gets the English flag.
std::shared_ptr<const engine::render::Texture> GetFlagTexture(persistence::SupportedLanguages language);

}  // namespace game::screens
