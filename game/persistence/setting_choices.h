// The player's multiple-choice settings as the saved game stores them, each as its 32-bit number: how
// often Zimbor comments, the language and the rendering resolution cap. The texts and start-up code
// that act on them use these same types.
#pragma once

#include <cstdint>

namespace game::persistence {

enum class ZimborTextsOption : int32_t { Often = 0, Rarely = 1, Never = 2 };

// The order is also the order of the language buttons.
enum class SupportedLanguages : int32_t { English = 0, Polish = 1, Russian = 2, French = 3, German = 4 };

enum class ResolutionCap : int32_t { CapAt720p = 0, CapAt1080p = 1, None = 2 };

}  // namespace game::persistence
