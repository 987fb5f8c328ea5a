// The player's hands as the game reads them: the touches of this frame (a finger, its phase, where it
// is and how far it moved), the mouse as one more touch (press, drag and release is a swipe), the keys
// pressed, held and released this frame, the back key and the screen size. Platform backends (SDL2,
// the web page) and headless runs (tests, the CLI) queue events here; BeginFrame, called once before
// every frame, turns the queue into this frame's state, so the whole frame sees the same picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  // In pixels, from the bottom-left corner of the screen, y upwards.
  glm::vec2 position{0.0f};
  // Travelled since the previous frame, in pixels.
  glm::vec2 deltaPosition{0.0f};
};

// The keys the game listens to; backends translate their own codes into these.
enum class Key { LeftArrow, RightArrow, UpArrow, DownArrow, A, D, S, W, Escape, Count };

// What a text entry hears while it has the keyboard, in the order it happened: text typed or pasted
// at the caret, an editing key, or the whole text of the platform's own field (a phone's on-screen
// keyboard edits an invisible field of the page, whose whole content the entry then takes).
struct TextEvent {
  enum class Kind { Insert, Backspace, Delete, CaretLeft, CaretRight, CaretHome, CaretEnd, Replace };
  Kind kind = Kind::Insert;
  // UTF-8, for Insert and Replace; as the platform gave it, unchecked.
  std::string text;
};

// What an entry holds, so a platform can offer the keyboard that suits it (a phone's address keys) and
// keep a password out of its suggestions.
enum class TextInputKind { Text, Address, Password };

class Input {
 public:
  // The input the app feeds and the game reads; the first one created, cleared when it dies.
  static Input* instance;

  // The finger id the mouse plays as a touch; real fingers have ids from 0 up.
  static constexpr int MOUSE_FINGER_ID = -1;

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- Reading (the state of the current frame) ----
  int GetTouchCount() const { return static_cast<int>(_touches.size()); }
  // Touches in the order their fingers went down; index 0 is the first finger on the screen.
  const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
  // Went down this frame.
  bool GetKeyDown(Key key) const { return KeyState(key).down; }
  // Is down this frame (including the frame it went down in).
  bool GetKey(Key key) const { return KeyState(key).held; }
  // Came up this frame.
  bool GetKeyUp(Key key) const { return KeyState(key).up; }
  // The system back key (Escape on a keyboard) went down this frame.
  bool GetBackKeyDown() const { return GetKeyDown(Key::Escape); }
  // In pixels.
  glm::ivec2 GetScreenSize() const { return _screenSize; }
  // Where the mouse was last seen, pressed or not, in touch coordinates.
  glm::vec2 GetMousePosition() const { return _mousePosition; }
  // The mouse's second (right) button is held: the desktop's long press.
  bool IsSecondaryMouseHeld() const { return _secondaryMouseHeld; }
  // With multi-touch off only the first finger down is seen; fingers added meanwhile are ignored.
  bool IsMultiTouchEnabled() const { return _multiTouchEnabled; }
  void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
  // Keys drive the game only where a keyboard is expected: the desktop and web apps switch it on.
  bool IsKeyboardEnabled() const { return _keyboardEnabled; }
  void SetKeyboardEnabled(bool enabled) { _keyboardEnabled = enabled; }

  // ---- Feeding (what happened since the last frame; seen from the next BeginFrame on) ----
  void PressFinger(int fingerId, glm::vec2 position);
  void MoveFinger(int fingerId, glm::vec2 position);
  void ReleaseFinger(int fingerId, glm::vec2 position);
  // The system took the touch away (a call, a gesture of the OS).
  void CancelFinger(int fingerId);
  // The mouse's main button plays a finger; moves without the button only update the mouse position.
  void PressMouse(glm::vec2 position);
  void MoveMouse(glm::vec2 position);
  void ReleaseMouse(glm::vec2 position);
  // The second button goes down or up where the mouse is; it plays no finger.
  void SetSecondaryMouseHeld(bool held, glm::vec2 position) {
    _secondaryMouseHeld = held;
    _mousePosition = position;
  }
  // Repeated presses of a held key (the OS's auto-repeat) are ignored.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Typed text and editing keys, for the text entry that has the keyboard.
  void TypeText(std::string_view utf8) { QueueText({TextEvent::Kind::Insert, std::string(utf8)}); }
  void PressTextKey(TextEvent::Kind kind) { QueueText({kind, {}}); }
  void ReplaceText(std::string_view utf8) { QueueText({TextEvent::Kind::Replace, std::string(utf8)}); }
  // This frame's text events.
  const std::vector<TextEvent>& GetTextEvents() const { return _textEvents; }

  // ---- Asking for a keyboard (a text entry; the platform answers) ----
  // The platform's keyboard comes up for a text entry holding `text` (a phone's on-screen keyboard,
  // the desktop's text input), and goes away again.
  void StartTextInput(const std::string& text, TextInputKind kind = TextInputKind::Text);
  void StopTextInput();
  bool IsTextInputActive() const { return _textInputActive; }
  // The kind of the entry that asked for the keyboard last; the hook reads it.
  TextInputKind GetTextInputKind() const { return _textInputKind; }
  // Called with true and the entry's text when the keyboard is wanted (and again when the entry's
  // text changed), with false when it is not any more.
  std::function<void(bool active, const std::string& text)> textInputHook;

  // Takes effect at once: the game asks for it when it sets up or changes resolution.
  void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

  // Starts a frame: touches that ended last frame go, the others turn stationary, then queued events
  // apply in order. A finger or key changes phase at most once per frame (moves merge into one), so a
  // press and a release queued together show as two frames and no tap is lost.
  void BeginFrame();
  // The app lost focus: queued events are dropped, and at the next frame every touch is cancelled and
  // every held key comes up, so the game sees each gesture end.
  void CancelAll();

 private:
  struct Event {
    enum class Kind { Press, Move, Release, Cancel, KeyPress, KeyRelease };
    Kind kind = Kind::Press;
    int id = 0;  // finger id, or the key
    glm::vec2 position{0.0f};
  };
  struct KeyFrameState {
    bool down = false;
    bool held = false;
    bool up = false;
  };

  const KeyFrameState& KeyState(Key key) const;
  void QueueText(TextEvent event);
  Touch* FindTouch(int fingerId);
  // Applies one event; false when it has to wait for the next frame.
  bool Apply(const Event& event, std::vector<int>& changedKeys);

  std::vector<Touch> _touches;
  std::vector<glm::vec2> _frameStartPositions;  // per touch, where it was when the frame began
  std::array<KeyFrameState, static_cast<std::size_t>(Key::Count)> _keys{};
  std::vector<Event> _queue;
  std::vector<TextEvent> _textQueue;
  std::vector<TextEvent> _textEvents;
  bool _textInputActive = false;
  TextInputKind _textInputKind = TextInputKind::Text;
  // Fingers ignored because multi-touch is off, until they come up.
  std::vector<int> _ignoredFingers;
  glm::ivec2 _screenSize{1280, 720};
  glm::vec2 _mousePosition{0.0f};
  bool _mousePressed = false;
  bool _secondaryMouseHeld = false;
  bool _multiTouchEnabled = true;
  bool _keyboardEnabled = false;
};

}  // namespace engine::input
