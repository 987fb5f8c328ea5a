// Where the game reports what Zimbor may comment on. Every reporter names the event; for now the sink
// only records the reports (and whether texts are blocked, and where Zimbor's bubble would follow), so
// that the game's behaviour can be checked. The commentary engine takes the reports over later.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include <glm/glm.hpp>

namespace game::texts {

enum class ZimborTextEvent : int32_t {
  LevelStarted = 0,
  LevelCompleted = 1,
  FaceDown = 2,
  ToolTaken = 3,
  ToolGiven = 4,
  ToolPutOnShelf = 5,
  ElevatorUsed = 6,
  MovingPlatformUsed = 7,
  ButtonActivated = 8,
  ButtonActivatedWithTool = 9,
  ButtonDeactivated = 10,
  TeleportingTool = 11,
  TeleportingZimbor = 12,
  TeleportDeactivated = 13,
  GapFilled = 14,
  Move = 15,
  TriedMoveIntoWall = 16,
  NearEdge = 17,
  TriedJumpOffTheEdge = 18,
  FirstIdle = 19,
  RepeatedIdle = 20,
  ConveyingTool = 21,
  ConveyingZimbor = 22,
  ShreddingTool = 23,
  ToolConstructed = 24,
  ToolColorConversionStarted = 25,
  ToolColorConversionFinished = 26,
  FallingVolatile = 27,
};

std::ostream& operator<<(std::ostream& out, ZimborTextEvent textEvent);

class CommentarySink {
 public:
  // The one sink of the run.
  static CommentarySink& Get();

  void Report(ZimborTextEvent textEvent);
  // Zimbor's bubble follows the cube.
  void OnZimborPositionChanged(const glm::vec3& position) { _zimborPosition = position; }
  void BlockTexts() { _areTextsBlocked = true; }
  void UnblockTexts() { _areTextsBlocked = false; }

  // Every report since the last Clear, in order (reports made while blocked included).
  const std::vector<ZimborTextEvent>& GetReported() const { return _reported; }
  // How many times the event was reported since the last Clear.
  int CountReported(ZimborTextEvent textEvent) const;
  bool AreTextsBlocked() const { return _areTextsBlocked; }
  const glm::vec3& GetZimborPosition() const { return _zimborPosition; }
  // Forgets the reports and unblocks (a fresh run, as tests need).
  void Clear();

 private:
  CommentarySink() = default;

  std::vector<ZimborTextEvent> _reported;
  bool _areTextsBlocked = false;
  glm::vec3 _zimborPosition{0.0f};
};

}  // namespace game::texts
