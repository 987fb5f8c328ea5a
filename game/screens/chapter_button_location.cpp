/*
 * Registers one scene template per level set, named by the prefix and the set's number; each adds
 * the marker behaviour to an object and gives it that number.
 */
#include "game/screens/chapter_button_location.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::screens {

void ChapterButtonLocation::RegisterTemplates(engine::scene::Scene& scene) {
  for (int chapter : {STORY_CHAPTER, PUZZLES_CHAPTER}) {
    scene.RegisterTemplate(TEMPLATE_PREFIX + std::to_string(chapter),
                           [chapter](engine::scene::Object& object) {
                             object.AddBehaviour<ChapterButtonLocation>().chapter = chapter;
                           });
  }
}

}  // namespace game::screens
