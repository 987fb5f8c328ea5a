// Where the game reports what Zimbor may comment on, one sink per scene. Every reporter names the event;
// the sink records the reports (and whether texts are blocked, and where Zimbor's bubble follows), so
// that the game's behaviour can be checked, and passes them on to the scene's commentary when it has one.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/board/commentary_report.h"
#include "game/common/zimbor_text_event.h"

namespace engine::scene {
class Scene;
}

namespace game::texts {

using common::ZimborTextEvent;

class CommentarySink : public board::ICommentaryReport {
 public:
  // The scene's sink, made on first use.
  static CommentarySink& Of(engine::scene::Scene& scene);
  // Makes the scene's sink the listener of the board's reports (the main content does, and so do tests
  // that play without it), and answers it.
  static CommentarySink& ListenOn(engine::scene::Scene& scene);

  void Report(ZimborTextEvent textEvent) override;
  void OnZimborPositionChanged(const glm::vec3& position) override;
  void BlockTexts() override;
  void UnblockTexts() override;

  // Every report since the last Clear, in order (reports made while blocked included).
  const std::vector<ZimborTextEvent>& GetReported() const { return _reported; }
  // How many times the event was reported since the last Clear.
  int CountReported(ZimborTextEvent textEvent) const;
  bool AreTextsBlocked() const { return _areTextsBlocked; }
  const glm::vec3& GetZimborPosition() const { return _zimborPosition; }
  // Forgets the reports and unblocks.
  void Clear();

 private:
  std::vector<ZimborTextEvent> _reported;
  engine::scene::Scene* _scene = nullptr;
  bool _areTextsBlocked = false;
  glm::vec3 _zimborPosition{0.0f};
};

}  // namespace game::texts
