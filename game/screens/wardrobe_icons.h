// The wardrobe's own icons, drawn as vector shapes: one per face-part category, the item and colour
// switch and the die that randomises the face.
#pragma once

#include <memory>

#include "engine/ui/vector_shape.h"
#include "game/customisation/customization_items.h"

namespace game::screens {

std::shared_ptr<const engine::ui::VectorShape> MakeCategoryIcon(
    customisation::CustomizationCategory category);
std::shared_ptr<const engine::ui::VectorShape> MakeTextureModeIcon();
std::shared_ptr<const engine::ui::VectorShape> MakeColorModeIcon();
std::shared_ptr<const engine::ui::VectorShape> MakeRandomizeIcon();
std::shared_ptr<const engine::ui::VectorShape> MakeUndoIcon();

}  // namespace game::screens
