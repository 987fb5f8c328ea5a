// The pictures of the story's three speakers, drawn as shapes: Zimbor's cube face, the Voice as calm
// rings of sound, and Pip's smaller cube face. Painted in their own colours, shown untinted.
#pragma once

#include <memory>

#include "engine/ui/vector_shape.h"
#include "game/texts/dialog_zimbor_type.h"

namespace game::texts {

// The speaker's picture; None has none.
std::shared_ptr<const engine::ui::VectorShape> GetSpeakerIcon(DialogZimborType speaker);

}  // namespace game::texts
