// The object template the level set-up creates Zimbor from on the start tile. The main content
// registers it once; the level controller names it in its authored zimborTemplate field.
#pragma once

#include "engine/scene/scene.h"

namespace game::player {

inline constexpr const char* ZIMBOR_TEMPLATE_NAME = "Zimbor";

// Registers (or replaces) the "Zimbor" template: an object carrying the Zimbor behaviour and its look.
void RegisterZimborTemplate(engine::scene::Scene& scene);

}  // namespace game::player
