// What the board, its mechanisms and Zimbor tell the commentary: the events Zimbor may comment on, where
// its bubble should follow, and when it must keep quiet. The board owns this small interface; the
// commentary above implements it and hangs it on the scene. With no listener the reports go nowhere.
#pragma once

#include <glm/glm.hpp>

#include "game/common/zimbor_text_event.h"

namespace engine::scene {
class Scene;
}

namespace game::board {

class ICommentaryReport {
 public:
  // The scene's listener, or nullptr.
  static ICommentaryReport* Of(const engine::scene::Scene& scene);

  virtual ~ICommentaryReport() = default;
  virtual void Report(common::ZimborTextEvent textEvent) = 0;
  // Zimbor's bubble follows the cube.
  virtual void OnZimborPositionChanged(const glm::vec3& position) = 0;
  virtual void BlockTexts() = 0;
  virtual void UnblockTexts() = 0;
};

// Reports the event to the scene's listener, if there is one.
void ReportCommentary(const engine::scene::Scene& scene, common::ZimborTextEvent textEvent);

}  // namespace game::board
