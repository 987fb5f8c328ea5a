// A marker inside the chapters level: where a level set's place is on the board, so the chapters
// screen can stand that set's label above it and know which set Zimbor has rolled to. Levels place
// one with a decoration named after it and its set: `ChapterButtonLocation1` (the story) or
// `ChapterButtonLocation2` (the puzzles); other numbers mark nothing.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace engine::scene {
class Scene;
}

namespace game::screens {

class ChapterButtonLocation : public engine::scene::Behaviour {
 public:
  static constexpr int STORY_CHAPTER = 1;
  static constexpr int PUZZLES_CHAPTER = 2;
  static constexpr const char* TEMPLATE_PREFIX = "ChapterButtonLocation";

  // Authored: 1 marks the story set's place, 2 the puzzle set's.
  int chapter = STORY_CHAPTER;

  // The decorations `ChapterButtonLocation1` and `ChapterButtonLocation2` become markers of their set.
  static void RegisterTemplates(engine::scene::Scene& scene);
};

}  // namespace game::screens
