/*
 * Translates SDL events into calls on the engine's input and application. Positions become
 * drawable pixels with y growing upwards, which is why SetSizes has to be called with the current
 * sizes before Handle. While a text entry is active, key presses are offered to HandleEditKey
 * first and only the ones it leaves become game keys. The finger map lasts from event to event, so
 * that one touch keeps one small number from press to release.
 */
#include "apps/desktop/sdl_events.h"

#include <algorithm>
#include <optional>

namespace desktop {

namespace {

using engine::input::Key;

// Key codes follow the keyboard layout, so WASD means the keys that carry these letters, wherever
// they sit. Android's back button counts as Escape.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_s:
      return Key::S;
    case SDLK_w:
      return Key::W;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

// True means the text entry has used the key, and Handle then does not press it as a game key:
// Left moves the caret and does not also reach the game as an arrow.
bool SdlEvents::HandleEditKey(const SDL_Keysym& key) {
  using Kind = engine::input::TextEvent::Kind;
  const bool command = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (command && key.sym == SDLK_v) {
    // SDL hands over a copy that the caller must release with SDL_free, after the text has been
    // typed.
    if (char* pasted = SDL_GetClipboardText()) {
      _input.TypeText(pasted);
      SDL_free(pasted);
    }
    return true;
  }
  switch (key.sym) {
    case SDLK_BACKSPACE:
      _input.PressTextKey(Kind::Backspace);
      return true;
    case SDLK_DELETE:
      _input.PressTextKey(Kind::Delete);
      return true;
    case SDLK_LEFT:
      _input.PressTextKey(Kind::CaretLeft);
      return true;
    case SDLK_RIGHT:
      _input.PressTextKey(Kind::CaretRight);
      return true;
    case SDLK_HOME:
      _input.PressTextKey(Kind::CaretHome);
      return true;
    case SDLK_END:
      _input.PressTextKey(Kind::CaretEnd);
      return true;
    // The range is printable ASCII, 32 to 126. 'w' (119) is held back here because its letter
    // arrives as SDL_TEXTINPUT, while Enter (13) and Escape (27) fall below the range and go on to
    // KeyOf.
    default:
      // Letters come as text; the rest (Escape, Enter) keeps its meaning.
      return (key.sym >= SDLK_SPACE && key.sym < SDLK_DELETE) && !command;
  }
}

// FromWindow divides by the window size, so a side of 0 is raised to 1.
void SdlEvents::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  _windowSize = glm::max(windowSize, glm::ivec2(1));
  _drawableSize = glm::max(drawableSize, glm::ivec2(1));
}

// SDL counts window points down from the top. With a 1280x720 window drawn at 2560x1440 the scale
// is 2, and the point (100, 20) becomes (200, 1400).
glm::vec2 SdlEvents::FromWindow(int x, int y) const {
  const glm::vec2 scale = glm::vec2(_drawableSize) / glm::vec2(_windowSize);
  return {static_cast<float>(x) * scale.x, static_cast<float>(_windowSize.y - y) * scale.y};
}

// SDL gives touches as fractions of the window: (0.25, 0.25) on a 2560x1440 drawable becomes (640,
// 1080).
glm::vec2 SdlEvents::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(_drawableSize.x), (1.0f - y) * static_cast<float>(_drawableSize.y)};
}

// A known finger keeps its number; a new one takes the lowest that is free. With 0 and 1 down,
// lifting 0 makes the next finger 0 again, while 1 stays 1.
int SdlEvents::FingerId(SDL_FingerID finger) {
  const auto found = _fingers.find(finger);
  if (found != _fingers.end()) return found->second;
  int id = 0;
  while (
      std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  _fingers.emplace(finger, id);
  return id;
}

// The result says whether the app should close, which only SDL_QUIT asks for; it does not tell
// whether the event was used.
bool SdlEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      _input.CancelAll();
      _application.NotifyPaused();
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      _application.NotifyResumed();
      return false;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus may not arrive here, so whatever
      // is held is cancelled now and finger numbers start again from 0.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        _input.CancelAll();
        _fingers.clear();
        _application.NotifyPaused();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        _application.NotifyResumed();
      }
      return false;
    case SDL_FINGERDOWN: {
      _input.PressFinger(FingerId(event.tfinger.fingerId), FromNormalised(event.tfinger.x, event.tfinger.y));
      return false;
    }
    case SDL_FINGERMOTION:
      _input.MoveFinger(FingerId(event.tfinger.fingerId), FromNormalised(event.tfinger.x, event.tfinger.y));
      return false;
    case SDL_FINGERUP:
      _input.ReleaseFinger(FingerId(event.tfinger.fingerId),
                           FromNormalised(event.tfinger.x, event.tfinger.y));
      // The entry goes only after the release has been sent: erased earlier, FingerId would add
      // the finger anew, perhaps under another number than it was pressed with.
      _fingers.erase(event.tfinger.fingerId);
      return false;
    // Mouse events SDL makes up from touches are left out: the touches came in already.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        _input.PressMouse(FromWindow(event.button.x, event.button.y));
      }
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT)
        _input.SetSecondaryMouseHeld(true, FromWindow(event.button.x, event.button.y));
      return false;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        _input.ReleaseMouse(FromWindow(event.button.x, event.button.y));
      }
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT)
        _input.SetSecondaryMouseHeld(false, FromWindow(event.button.x, event.button.y));
      return false;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        _input.MoveMouse(FromWindow(event.motion.x, event.motion.y));
      return false;
    case SDL_TEXTINPUT:
      _input.TypeText(event.text.text);
      return false;
    case SDL_KEYDOWN:
      // Editing keys repeat while held, as they do in any text field.
      if (_input.IsTextInputActive() && HandleEditKey(event.key.keysym)) return false;
      // A held key is pressed once for the game, however long it repeats.
      if (event.key.repeat) return false;
      if (const auto key = KeyOf(event.key.keysym.sym)) _input.PressKey(*key);
      return false;
    // Releases are passed on even during text entry, so a key that was already down when the entry
    // became active is still let go.
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym.sym)) _input.ReleaseKey(*key);
      return false;
    default:
      return false;
  }
}

}  // namespace desktop
