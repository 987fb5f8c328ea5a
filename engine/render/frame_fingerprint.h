// A 64-bit fingerprint of everything one picture of the screen is made of: the view, the background,
// the light, every batch with its mesh, surface, picture and object matrices, the particles, the image
// effect with its parameters and the interface's quads with their textures. Two frames with the same
// fingerprint look the same, so a game whose board and interface stand still need not draw (and a
// phone's battery is spared).
#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::render {

std::uint64_t FingerprintFrame(const DrawList& list, const ui::UiDrawList& uiList, const Viewport& viewport);

}  // namespace engine::render
