/*
 * Turns queued input events into a picture of touches, keys and text that holds still for a whole
 * frame. The feeding methods mostly just append to queues, and BeginFrame resets the per-frame
 * marks and passes each event to Apply. An event that Apply refuses stays queued for the next
 * frame, along with later ones of the same finger or key. _touches and _frameStartPositions run in
 * parallel, so each insertion or removal must be made in both.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine::input {

Input* Input::instance = nullptr;

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsFinished(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input::Input() {
  // A second Input leaves the first in place, and it does not take over when the first is
  // destroyed.
  if (!instance) instance = this;
}

Input::~Input() {
  if (instance == this) instance = nullptr;
}

const Input::KeyFrameState& Input::KeyState(Key key) const {
  static const KeyFrameState NONE;
  const auto index = static_cast<std::size_t>(key);
  // A negative key becomes a huge index in the cast, so it also reads as a key that is up.
  return index < _keys.size() ? _keys[index] : NONE;
}

// The pointer leads into _touches and is good only until a touch is added or erased there.
Touch* Input::FindTouch(int fingerId) {
  for (Touch& touch : _touches) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

void Input::PressFinger(int fingerId, glm::vec2 position) {
  _queue.push_back({Event::Kind::Press, fingerId, position});
}

void Input::MoveFinger(int fingerId, glm::vec2 position) {
  _queue.push_back({Event::Kind::Move, fingerId, position});
}

void Input::ReleaseFinger(int fingerId, glm::vec2 position) {
  _queue.push_back({Event::Kind::Release, fingerId, position});
}

void Input::CancelFinger(int fingerId) {
  _queue.push_back({Event::Kind::Cancel, fingerId, {}});
}

void Input::PressMouse(glm::vec2 position) {
  _mousePosition = position;
  // A repeated press queues nothing, so the mouse's finger goes down once per release.
  if (_mousePressed) return;
  _mousePressed = true;
  PressFinger(MOUSE_FINGER_ID, position);
}

void Input::MoveMouse(glm::vec2 position) {
  _mousePosition = position;
  if (_mousePressed) MoveFinger(MOUSE_FINGER_ID, position);
}

void Input::ReleaseMouse(glm::vec2 position) {
  _mousePosition = position;
  // After CancelAll has cleared the flag, the button's real release ends here without queuing an
  // event.
  if (!_mousePressed) return;
  _mousePressed = false;
  ReleaseFinger(MOUSE_FINGER_ID, position);
}

void Input::PressKey(Key key) {
  // Apply indexes _keys with this id unchecked, so keys out of range must stop here.
  if (key < Key::LeftArrow || key >= Key::Count) return;
  _queue.push_back({Event::Kind::KeyPress, static_cast<int>(key), {}});
}

void Input::ReleaseKey(Key key) {
  if (key < Key::LeftArrow || key >= Key::Count) return;
  _queue.push_back({Event::Kind::KeyRelease, static_cast<int>(key), {}});
}

void Input::BeginFrame() {
  // Text is not tied to fingers or keys: all of it typed since the last frame is this frame's.
  _textEvents = std::move(_textQueue);
  _textQueue.clear();
  // Touches shown as ended last frame are gone; the rest stand still until an event says otherwise.
  for (std::size_t i = _touches.size(); i-- > 0;) {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    if (!IsFinished(_touches[i].phase)) continue;
    _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
    _frameStartPositions.erase(_frameStartPositions.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    _touches[i].phase = TouchPhase::Stationary;
    _touches[i].deltaPosition = glm::vec2(0.0f);
    _frameStartPositions[i] = _touches[i].position;
  }
  for (KeyFrameState& key : _keys) {
    key.down = false;
    key.up = false;
  }

  std::vector<Event> waiting;
  std::vector<int> changedKeys;
  std::vector<int> waitingFingers;
  std::vector<int> waitingKeys;
  for (const Event& event : _queue) {
    const bool isKey = event.kind == Event::Kind::KeyPress || event.kind == Event::Kind::KeyRelease;
    // Keys and fingers wait in separate lists because their ids overlap: finger 0 and LeftArrow
    // are both 0.
    std::vector<int>& waitingOfKind = isKey ? waitingKeys : waitingFingers;
    // Once one event of a finger or key waits, its later ones wait too, so their order holds.
    if (Contains(waitingOfKind, event.id) || !Apply(event, changedKeys)) {
      waiting.push_back(event);
      if (!Contains(waitingOfKind, event.id)) waitingOfKind.push_back(event.id);
    }
  }
  _queue = std::move(waiting);

  // Deltas are taken once all events are applied, so moves from x 100 to 110 and then 130 give one
  // delta of 30.
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    _touches[i].deltaPosition = _touches[i].position - _frameStartPositions[i];
  }
}

bool Input::Apply(const Event& event, std::vector<int>& changedKeys) {
  switch (event.kind) {
    case Event::Kind::KeyPress:
    case Event::Kind::KeyRelease: {
      KeyFrameState& key = _keys[static_cast<std::size_t>(event.id)];
      const bool press = event.kind == Event::Kind::KeyPress;
      if (press == key.held) return true;  // auto-repeat, or a release of a key that is up
      // For a tap queued whole, the press applies now and the release waits, so the key reads as
      // held for one frame.
      if (Contains(changedKeys, event.id)) return false;
      changedKeys.push_back(event.id);
      key.held = press;
      (press ? key.down : key.up) = true;
      return true;
    }
    case Event::Kind::Press: {
      if (Contains(_ignoredFingers, event.id)) return true;
      Touch* touch = FindTouch(event.id);
      if (touch && !IsFinished(touch->phase)) return true;  // already down
      if (touch) return false;                              // ended this frame: down again next frame
      const bool anotherDown = std::any_of(_touches.begin(), _touches.end(),
                                           [](const Touch& other) { return !IsFinished(other.phase); });
      // A touch that ended this frame no longer counts as down, so a new finger can start in the
      // same frame.
      if (!_multiTouchEnabled && anotherDown) {
        _ignoredFingers.push_back(event.id);
        return true;
      }
      _touches.push_back({event.id, TouchPhase::Began, event.position, glm::vec2(0.0f)});
      _frameStartPositions.push_back(event.position);
      return true;
    }
    case Event::Kind::Move:
    case Event::Kind::Release:
    case Event::Kind::Cancel: {
      if (Contains(_ignoredFingers, event.id)) {
        // Its release or cancel ends the ignoring, and the finger's next press is judged afresh.
        if (event.kind != Event::Kind::Move) std::erase(_ignoredFingers, event.id);
        return true;
      }
      Touch* touch = FindTouch(event.id);
      // This also swallows what is left of a gesture whose finger CancelAll has already forgotten.
      if (!touch) return true;  // never went down: nothing to move or end
      // A touch that began or finished this frame keeps that phase for the whole frame.
      if (touch->phase == TouchPhase::Began || IsFinished(touch->phase)) return false;
      if (event.kind == Event::Kind::Cancel) {
        touch->phase = TouchPhase::Canceled;
      } else {
        touch->position = event.position;
        const std::size_t index = static_cast<std::size_t>(touch - _touches.data());
        // The comparison is with the frame's start, so a finger that moves away and back within
        // one frame reads as stationary.
        const bool moved = touch->position != _frameStartPositions[index];
        if (event.kind == Event::Kind::Release) {
          touch->phase = TouchPhase::Ended;
        } else {
          touch->phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
      }
      return true;
    }
  }
  return true;
}

void Input::CancelAll() {
  // The queue is emptied before the cancels and key releases below are added, so they are what the
  // next BeginFrame applies first.
  _queue.clear();
  _textQueue.clear();
  _ignoredFingers.clear();
  _mousePressed = false;
  _secondaryMouseHeld = false;
  for (const Touch& touch : _touches) {
    // Touches already finished need no cancel, since the next BeginFrame removes them.
    if (!IsFinished(touch.phase)) CancelFinger(touch.fingerId);
  }
  for (std::size_t i = 0; i < _keys.size(); ++i) {
    if (_keys[i].held) ReleaseKey(static_cast<Key>(i));
  }
}

void Input::QueueText(TextEvent event) {
  // A keyboard that types while no entry listens types into nothing.
  if (!_textInputActive) return;
  // However much a platform hands over at once, a frame holds a bounded amount of it.
  constexpr std::size_t MAX_QUEUED_EVENTS = 256;
  // Events beyond the limit are dropped, not kept for a later frame.
  if (_textQueue.size() >= MAX_QUEUED_EVENTS) return;
  _textQueue.push_back(std::move(event));
}

void Input::StartTextInput(const std::string& text, TextInputKind kind) {
  _textInputActive = true;
  // The kind is stored before the hook runs, because the hook reads it through GetTextInputKind.
  _textInputKind = kind;
  if (textInputHook) textInputHook(true, text);
}

void Input::StopTextInput() {
  if (!_textInputActive) return;
  _textInputActive = false;
  // Text still queued is dropped so that it cannot reach the next entry; the events already handed
  // to this frame stay readable.
  _textQueue.clear();
  if (textInputHook) textInputHook(false, {});
}

}  // namespace engine::input
