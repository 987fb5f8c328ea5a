/*
 * Keeps a per-scene record of what the board reports and passes each call on to the scene's
 * ZimborTextController when there is one. Of ties the sink to its scene, and ListenOn also
 * registers it as the board's ICommentaryReport service. The reporting methods update the record
 * first and look the controller up afresh on each call.
 */
#include "game/texts/commentary_sink.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/texts/zimbor_text_controller.h"

namespace game::texts {

CommentarySink& CommentarySink::Of(engine::scene::Scene& scene) {
  CommentarySink& sink = scene.GetCache<CommentarySink>();
  // Until this is set, the reporting methods only record and forward nothing.
  sink._scene = &scene;
  return sink;
}

CommentarySink& CommentarySink::ListenOn(engine::scene::Scene& scene) {
  CommentarySink& sink = Of(scene);
  scene.SetService<board::ICommentaryReport>(&sink);
  return sink;
}

void CommentarySink::Report(ZimborTextEvent textEvent) {
  _reported.push_back(textEvent);
  if (ZimborTextController* controller = _scene ? ZimborTextController::instance(*_scene) : nullptr) {
    controller->ReportTextEvent(textEvent);
  }
}

void CommentarySink::OnZimborPositionChanged(const glm::vec3& position) {
  _zimborPosition = position;
  if (ZimborTextController* controller = _scene ? ZimborTextController::instance(*_scene) : nullptr) {
    controller->OnZimborPositionChanged(position);
  }
}

void CommentarySink::BlockTexts() {
  _areTextsBlocked = true;
  if (ZimborTextController* controller = _scene ? ZimborTextController::instance(*_scene) : nullptr) {
    controller->BlockTexts();
  }
}

void CommentarySink::UnblockTexts() {
  _areTextsBlocked = false;
  if (ZimborTextController* controller = _scene ? ZimborTextController::instance(*_scene) : nullptr) {
    controller->UnblockTexts();
  }
}

int CommentarySink::CountReported(ZimborTextEvent textEvent) const {
  return static_cast<int>(std::count(_reported.begin(), _reported.end(), textEvent));
}

// Resets the sink's own record only: the controller is not called, and the scene stays set.
void CommentarySink::Clear() {
  _reported.clear();
  _areTextsBlocked = false;
  _zimborPosition = glm::vec3(0.0f);
}

}  // namespace game::texts
