#include "game/texts/commentary_sink.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace game::texts {

CommentarySink& CommentarySink::Of(engine::scene::Scene& scene) {
  return scene.GetCache<CommentarySink>();
}

CommentarySink& CommentarySink::ListenOn(engine::scene::Scene& scene) {
  CommentarySink& sink = Of(scene);
  scene.SetService<board::ICommentaryReport>(&sink);
  return sink;
}

void CommentarySink::Report(ZimborTextEvent textEvent) {
  _reported.push_back(textEvent);
}

int CommentarySink::CountReported(ZimborTextEvent textEvent) const {
  return static_cast<int>(std::count(_reported.begin(), _reported.end(), textEvent));
}

void CommentarySink::Clear() {
  _reported.clear();
  _areTextsBlocked = false;
  _zimborPosition = glm::vec3(0.0f);
}

}  // namespace game::texts
