// Turns the player's gestures into move requests for Zimbor: a short swipe along one of the four screen
// diagonals asks for one roll, a finger kept down keeps Zimbor rolling that way, and after a bump a held
// swipe retries only after a cool-down. The camera's view rotation turns screen directions into board
// directions. Desktop builds may add the arrow keys and WASD. A finger that goes down on the interface
// (a button, a panel that takes taps) is never a swipe. Owned by Zimbor, updated from its frame.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/signal.h"
#include "engine/time/routine.h"
#include "game/board/tile_direction.h"

namespace engine::scene {
class Behaviour;
}

namespace engine::platform {
class Application;
}

namespace game::player {

class ZimborInput {
 public:
  enum class ContinuedMovementType {
    None = 0,        // no move follows the current one
    Single = 1,      // exactly one more move
    Continuous = 2,  // keep moving after every move
  };

  using OnMoveRequestedEvent = std::function<void(board::TileDirection moveDirection)>;
  // Whether Zimbor animates, and in which direction.
  using IsMovingDelegate = std::function<bool(board::TileDirection& moveDirection)>;

  // Seconds of real time between a bump and the retry of a held move (Zimbor copies its own).
  float blockedMoveCooldown = 0.3f;

  ZimborInput() = default;
  ~ZimborInput();
  ZimborInput(const ZimborInput&) = delete;
  ZimborInput& operator=(const ZimborInput&) = delete;

  // The owner of the retry timer (Zimbor); also measures the screen and the swipe directions.
  void Setup(engine::scene::Behaviour& parentObject);
  void SetupTouchInput();
  // Adds a handler of the move request (Zimbor binds TryMoveInDirection).
  void SetOnMoveRequested(OnMoveRequestedEvent handler) { _onMoveRequested.Add(std::move(handler)); }
  // The last query set answers.
  void SetIsMovingDelegate(IsMovingDelegate query) { _isMoving = std::move(query); }

  // The per-frame step: the first touch, and the keyboard where the input has one switched on.
  void Update();
  void UpdateTouchInput();
  void UpdateKeyboardInput();
  // The touch on the screen is taken for something else (the link view): it makes no swipe any more.
  void SpendTouch() { _isTouchActive = false; }
  // The screen size changed: swipes are measured in the new size. A swipe under way when the screen
  // turns (or is resized) is measured in the screen it started in: what it travelled before decides
  // (half a swipe's length is enough then), and the rest of that touch moves nothing more, so a turn
  // neither loses it nor reads it the wrong way.
  void OnResolutionChanged();

  // Asked at the end of every roll: the next move of a held or last-moment swipe, if any. A single
  // continuation is used up; a pending retry after a bump is cancelled.
  bool GetContinuedMoveDirection(board::TileDirection& moveDirection);
  // Told at the end of every bump: a held swipe in another direction moves at once, otherwise the
  // retry waits for the cool-down.
  void BlockedMoveHasFinished(board::TileDirection blockedMoveDirection);

  ContinuedMovementType GetContinuedMovementType() const { return _continuedMovementType; }

 private:
  // A recognised swipe (or key press) in a screen direction.
  void MoveInDirection(board::TileDirection screenDirection);
  void CheckTouchInputForSwipe(glm::vec2 screenPosition);
  // The swipe from the touch's base to a position in screen units, when it is at least that long.
  void CheckSwipeTo(glm::vec2 position, float minLengthSquared);
  bool IsOverInterface(glm::vec2 screenPosition) const;
  static bool CheckSwipe(glm::vec2 swipe, glm::vec2 direction);
  void FinishContinuedMovement();
  void StartBlockedMoveTimer();
  void CancelBlockedMoveTimer();
  bool IsBlockedMoveTimerRunning() const;
  engine::time::Routine BlockedMoveTimer();

  engine::Signal<board::TileDirection> _onMoveRequested;
  IsMovingDelegate _isMoving;
  bool _isTouchActive = false;
  glm::vec2 _touchBasePosition{0.0f};
  // The touch's last position, in units of the screen it started in.
  glm::vec2 _touchLastPosition{0.0f};
  ContinuedMovementType _continuedMovementType = ContinuedMovementType::None;
  board::TileDirection _continuedMovementDirection = board::TileDirection::Left;
  glm::vec2 _screenSizeInv{0.0f};
  glm::vec2 _touchLeftVector{0.0f};
  glm::vec2 _touchTopVector{0.0f};
  glm::vec2 _touchRightVector{0.0f};
  glm::vec2 _touchBottomVector{0.0f};
  engine::WeakRef<engine::scene::Behaviour> _parentObject;
  // A resize or a turn of the phone changes what a swipe's length is measured against.
  engine::platform::Application* _application = nullptr;
  engine::Signal<glm::ivec2>::Id _screenSizeListener = 0;
  engine::time::RoutineHandle _blockedMoveTimer;
  board::TileDirection _blockedMoveDirection = board::TileDirection::Left;
  bool _wasMovingBefore = false;
  board::TileDirection _beforeMoveDirection = board::TileDirection::Left;
};

}  // namespace game::player
