/*
 * Passes a commentary event to the listener the scene holds as a service; with none there, the
 * event is dropped.
 */
#include "game/board/commentary_report.h"

#include "engine/scene/scene.h"

namespace game::board {

ICommentaryReport* ICommentaryReport::Of(const engine::scene::Scene& scene) {
  return scene.GetService<ICommentaryReport>();
}

void ReportCommentary(const engine::scene::Scene& scene, common::ZimborTextEvent textEvent) {
  if (ICommentaryReport* listener = ICommentaryReport::Of(scene)) listener->Report(textEvent);
}

}  // namespace game::board
