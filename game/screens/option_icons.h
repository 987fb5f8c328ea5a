// The options screen's own pictures, drawn by our code as vector shapes so they stay sharp at any size:
// a switch that reads on or off at a glance, a speech bubble for each commentary frequency, and a
// screen with a finer or coarser grid of pixels for each resolution cap. White, tinted by their image.
#pragma once

#include <memory>

#include "engine/ui/vector_shape.h"
#include "game/persistence/setting_choices.h"

namespace game::screens {

// A rounded switch: filled with its knob on the right when on, an outline with its knob on the left off.
std::shared_ptr<const engine::ui::VectorShape> GetSwitchIcon(bool on);
// A speech bubble: three lines of talk for Often, one for Rarely, struck through for Never.
std::shared_ptr<const engine::ui::VectorShape> GetChattersIcon(persistence::ZimborTextsOption option);
// A screen whose grid of pixels grows finer from 720p over 1080p to the screen's own resolution.
std::shared_ptr<const engine::ui::VectorShape> GetResolutionIcon(persistence::ResolutionCap cap);

}  // namespace game::screens

namespace game::screens {

// A rounded outline for a button of `size` canvas units: the frame of a text button and the mark of
// the chosen resolution.
std::shared_ptr<const engine::ui::VectorShape> MakeButtonFrame(glm::vec2 size, float stroke);

}  // namespace game::screens
