/*
 * Turns the first touch and the keys into requests for a roll, and remembers what should follow
 * the current one. Update feeds both sources into MoveInDirection, which rotates a screen
 * direction by the camera and either asks for the move at once or lets a running continuation or a
 * pending retry carry it. When a roll or a bump ends, GetContinuedMoveDirection or
 * BlockedMoveHasFinished decides what comes next. These paths share the continuation type and
 * direction, so the order of reads and writes matters. Setup must come first: it supplies the
 * owner that runs the retry timer.
 */
#include "game/player/zimbor_input.h"

#include "engine/platform/application.h"

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "game/board/consts.h"
#include "game/presentation/camera_controller.h"

namespace game::player {

using board::Consts;
using board::TileDirection;
using engine::input::Input;
using engine::input::Key;
using engine::input::TouchPhase;

namespace {

struct KeyMapping {
  Key arrow;
  Key letter;
  TileDirection screenDirection;
};

// Tested in this order; the first key pressed wins.
constexpr KeyMapping KEY_MAPPINGS[] = {
    {Key::LeftArrow, Key::A, TileDirection::Left},
    {Key::RightArrow, Key::D, TileDirection::Right},
    {Key::UpArrow, Key::W, TileDirection::Top},
    {Key::DownArrow, Key::S, TileDirection::Bottom},
};

// Without an owner or a camera the screen direction passes through unchanged. Presses and releases
// both go through here, so they are compared as board directions.
TileDirection RotatedByCamera(const engine::scene::Behaviour* owner, TileDirection screenDirection) {
  const auto* camera = owner ? presentation::CameraController::instance(owner->GetScene()) : nullptr;
  return camera ? camera->GetRotatedMoveDirection(screenDirection) : screenDirection;
}

}  // namespace

ZimborInput::~ZimborInput() {
  CancelBlockedMoveTimer();
  // The listener captures this object, so it must be removed before the object goes. The stored
  // pointer is first compared with the current instance, so an application that is gone or
  // replaced is not called.
  if (_application && _application == engine::platform::Application::instance)
    _application->onScreenSizeChanged.Remove(_screenSizeListener);
}

void ZimborInput::Setup(engine::scene::Behaviour& parentObject) {
  _parentObject = &parentObject;
  SetupTouchInput();
  // A second Setup changes the owner but does not subscribe again.
  if (!_application && engine::platform::Application::instance) {
    _application = engine::platform::Application::instance;
    _screenSizeListener =
        _application->onScreenSizeChanged.Add([this](glm::ivec2) { OnResolutionChanged(); });
  }
}

void ZimborInput::SetupTouchInput() {
  OnResolutionChanged();
  // The board's four directions lie along the screen diagonals of the isometric view.
  const glm::vec2 centre(0.5f, 0.5f);
  // Touch positions are scaled by the screen size, so the corners lie at 45 degrees whatever the
  // aspect ratio: (0, 1) - (0.5, 0.5) = (-0.5, 0.5), normalized to about (-0.707, 0.707).
  _touchLeftVector = glm::normalize(glm::vec2(0.0f, 1.0f) - centre);
  _touchTopVector = glm::normalize(glm::vec2(1.0f, 1.0f) - centre);
  _touchRightVector = glm::normalize(glm::vec2(1.0f, 0.0f) - centre);
  _touchBottomVector = glm::normalize(glm::vec2(0.0f, 0.0f) - centre);
}

void ZimborInput::OnResolutionChanged() {
  if (_isTouchActive) {
    // Must run before the new size is stored, while both positions are in the old units. The
    // length is squared, so a factor of 0.25 means half the length.
    CheckSwipeTo(_touchLastPosition, 0.25f * Consts::SWIPE_LENGTH_SQUARED);
    _isTouchActive = false;
  }
  const Input* input = Input::instance;
  const glm::vec2 size = input ? glm::vec2(input->GetScreenSize()) : glm::vec2(0.0f);
  // Without a screen every touch lands on (0, 0), so no swipe is ever long enough.
  _screenSizeInv = glm::vec2(size.x > 0.0f ? 1.0f / size.x : 0.0f, size.y > 0.0f ? 1.0f / size.y : 0.0f);
}

void ZimborInput::Update() {
  UpdateTouchInput();
  if (const Input* input = Input::instance; input && input->IsKeyboardEnabled()) UpdateKeyboardInput();
}

void ZimborInput::UpdateTouchInput() {
  const Input* input = Input::instance;
  if (!input || input->GetTouchCount() == 0) return;
  // Only the first finger steers; any other finger is ignored.
  const engine::input::Touch& touch = input->GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      // A finger that lands on the interface is the interface's until it lifts: no swipe, however far
      // it travels over the board.
      _isTouchActive = !IsOverInterface(touch.position);
      _touchBasePosition = touch.position * _screenSizeInv;
      _touchLastPosition = _touchBasePosition;
      break;
    case TouchPhase::Moved:
      CheckTouchInputForSwipe(touch.position);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
      // The last stretch may itself complete a swipe, and MoveInDirection then sets Continuous.
      // Finishing afterwards turns that into Single or None; in the other order Zimbor would keep
      // rolling with no finger down.
      CheckTouchInputForSwipe(touch.position);
      _isTouchActive = false;
      FinishContinuedMovement();
      break;
    case TouchPhase::Canceled:
      _isTouchActive = false;
      FinishContinuedMovement();
      break;
  }
}

bool ZimborInput::IsOverInterface(glm::vec2 screenPosition) const {
  const engine::scene::Behaviour* parent = _parentObject.Get();
  return parent && engine::ui::Pointer::IsOverWidget(parent->GetScene(), screenPosition);
}

void ZimborInput::UpdateKeyboardInput() {
  const Input* input = Input::instance;
  if (!input) return;
  for (const KeyMapping& mapping : KEY_MAPPINGS) {
    if (input->GetKeyDown(mapping.arrow) || input->GetKeyDown(mapping.letter)) {
      MoveInDirection(mapping.screenDirection);
      break;
    }
  }
  if (_continuedMovementType != ContinuedMovementType::Continuous) return;
  // Letting go of the key that drives the rolling is lifting the finger.
  for (const KeyMapping& mapping : KEY_MAPPINGS) {
    const bool released = input->GetKeyUp(mapping.arrow) || input->GetKeyUp(mapping.letter);
    // Only the key for the current direction counts: hold A, press D, and letting go of A changes
    // nothing.
    if (released &&
        RotatedByCamera(_parentObject.Get(), mapping.screenDirection) == _continuedMovementDirection) {
      FinishContinuedMovement();
      break;
    }
  }
}

void ZimborInput::CheckTouchInputForSwipe(glm::vec2 screenPosition) {
  // False for a touch that began on the interface, was spent or outlived a resize, so its later
  // movement is ignored.
  if (!_isTouchActive) return;
  _touchLastPosition = screenPosition * _screenSizeInv;
  CheckSwipeTo(_touchLastPosition, Consts::SWIPE_LENGTH_SQUARED);
}

void ZimborInput::CheckSwipeTo(glm::vec2 position, float minLengthSquared) {
  const glm::vec2 swipe = position - _touchBasePosition;
  if (glm::dot(swipe, swipe) < minLengthSquared) return;
  // The next swipe of a long drag is measured from here: one move per swipe length travelled.
  _touchBasePosition = position;
  const glm::vec2 direction = glm::normalize(swipe);
  if (CheckSwipe(direction, _touchLeftVector)) {
    MoveInDirection(TileDirection::Left);
  } else if (CheckSwipe(direction, _touchTopVector)) {
    MoveInDirection(TileDirection::Top);
  } else if (CheckSwipe(direction, _touchRightVector)) {
    MoveInDirection(TileDirection::Right);
  } else if (CheckSwipe(direction, _touchBottomVector)) {
    MoveInDirection(TileDirection::Bottom);
  }
}

bool ZimborInput::CheckSwipe(glm::vec2 swipe, glm::vec2 direction) {
  // Both vectors have length 1, so the product is the cosine of the angle between them: 1 along
  // the diagonal, about 0.707 for (0, 1) against either Left or Top. A swipe too far from all four
  // diagonals moves nothing.
  return glm::dot(swipe, direction) > Consts::SWIPE_MIN_DOT_PRODUCT;
}

void ZimborInput::MoveInDirection(TileDirection screenDirection) {
  // The query takes _beforeMoveDirection by reference to report the current roll's direction,
  // which FinishContinuedMovement compares later.
  _wasMovingBefore = _isMoving ? _isMoving(_beforeMoveDirection) : false;
  const TileDirection direction = RotatedByCamera(_parentObject.Get(), screenDirection);
  // Worked out before the two fields are overwritten below; afterwards the comparison would hold
  // every time.
  const bool isContinuing =
      _continuedMovementType != ContinuedMovementType::None && _continuedMovementDirection == direction;
  const bool isRetryPending = IsBlockedMoveTimerRunning() && _blockedMoveDirection == direction;
  _continuedMovementType = ContinuedMovementType::Continuous;
  _continuedMovementDirection = direction;
  // The running continuation or the pending retry will carry this move.
  if (isContinuing || isRetryPending) return;
  // A retry left running would ask for the new direction a second time, since the timer reads
  // _continuedMovementDirection when it fires.
  CancelBlockedMoveTimer();
  _onMoveRequested.Invoke(direction);
}

void ZimborInput::FinishContinuedMovement() {
  // A last swipe made while Zimbor rolled another way still gets its one roll.
  const bool changedDirection = _wasMovingBefore && _continuedMovementDirection != _beforeMoveDirection;
  // While Zimbor rolls Left, a quick swipe to Top that lifts before the roll ends gives Single.
  // Had the roll ended first, GetContinuedMoveDirection would have cleared _wasMovingBefore and
  // the result would be None.
  _continuedMovementType = changedDirection ? ContinuedMovementType::Single : ContinuedMovementType::None;
}

bool ZimborInput::GetContinuedMoveDirection(TileDirection& moveDirection) {
  if (_continuedMovementType == ContinuedMovementType::None) return false;
  if (_continuedMovementType == ContinuedMovementType::Single)
    _continuedMovementType = ContinuedMovementType::None;
  _wasMovingBefore = false;
  CancelBlockedMoveTimer();
  moveDirection = _continuedMovementDirection;
  return true;
}

void ZimborInput::BlockedMoveHasFinished(TileDirection blockedMoveDirection) {
  _wasMovingBefore = false;
  if (_continuedMovementType != ContinuedMovementType::None) {
    if (_continuedMovementType == ContinuedMovementType::Single) {
      _continuedMovementType = ContinuedMovementType::None;
    }
    // The finger already points elsewhere: no reason to wait.
    if (blockedMoveDirection != _continuedMovementDirection) {
      CancelBlockedMoveTimer();
      _onMoveRequested.Invoke(_continuedMovementDirection);
      return;
    }
  }
  // The timer is armed even with nothing held: a swipe the same way during the cool-down then
  // finds the retry pending and waits for it instead of bumping again at once.
  _blockedMoveDirection = blockedMoveDirection;
  StartBlockedMoveTimer();
}

void ZimborInput::StartBlockedMoveTimer() {
  CancelBlockedMoveTimer();
  engine::scene::Behaviour* parent = _parentObject.Get();
  if (!parent) return;
  _blockedMoveTimer = parent->StartRoutine(BlockedMoveTimer());
}

void ZimborInput::CancelBlockedMoveTimer() {
  if (!_blockedMoveTimer.IsSet()) return;
  if (engine::scene::Behaviour* parent = _parentObject.Get()) parent->StopRoutine(_blockedMoveTimer);
  _blockedMoveTimer = {};
}

bool ZimborInput::IsBlockedMoveTimerRunning() const {
  const engine::scene::Behaviour* parent = _parentObject.Get();
  return parent && _blockedMoveTimer.IsSet() && parent->GetScene().GetRoutines().IsRunning(_blockedMoveTimer);
}

engine::time::Routine ZimborInput::BlockedMoveTimer() {
  co_await engine::time::WaitRealSeconds{blockedMoveCooldown};
  // Cleared first: the request may bump again and arm a new timer.
  _blockedMoveTimer = {};
  // The finger or key was let go during the cool-down, so there is no retry. Continuous is kept
  // below, so another bump leads to another retry.
  if (_continuedMovementType == ContinuedMovementType::None) co_return;
  if (_continuedMovementType == ContinuedMovementType::Single)
    _continuedMovementType = ContinuedMovementType::None;
  _onMoveRequested.Invoke(_continuedMovementDirection);
}

}  // namespace game::player
