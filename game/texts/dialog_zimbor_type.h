// The speakers of a story dialog. A value picks one of the three speakers and is also the index into a
// level's dialogZimbors list; the story dialog knows it as StoryText::DialogZimborType.
#pragma once

#include <cstdint>

namespace game::texts {

enum class DialogZimborType : int32_t {
  None = -1,
  DialogZimbor1 = 0,
  DialogZimbor2 = 1,
  DialogZimbor3 = 2,
};

}  // namespace game::texts
