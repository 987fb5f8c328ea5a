// A one-line text entry: while it has the keyboard it takes what the player types, pastes or edits in
// the platform's own field (a phone's on-screen keyboard), shows it in its Text with a blinking caret,
// and never grows past its frame: a full frame takes no more, or, for entries that hold more than a
// frame shows (a server address), the text slides along to keep the caret in sight. A password shows
// as stars. Control characters and letters the font cannot draw (emoji) are left out, so what shows is
// what the entry holds.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"

namespace engine::ui {

class TextEntry : public scene::Behaviour {
 public:
  // Authored: where the text shows (aligned left), and a thin bar that marks the caret.
  Text* text = nullptr;
  UiRenderer* caret = nullptr;
  // Code points at most, however narrow they are.
  int maxLength = 64;
  float caretBlinkSeconds = 0.5f;
  // Passwords show as stars; the platform is told, so its keyboard suits the entry.
  input::TextInputKind inputKind = input::TextInputKind::Text;
  // Takes up to maxLength however wide, showing the part round the caret.
  bool scrollsWhenFull = false;

  // Takes the keyboard (again: a phone shows its keyboard on a tap); typing goes to the caret.
  void Focus();
  // Gives the keyboard back.
  void Blur();
  bool IsFocused() const { return _focused; }
  // Filtered and cut to what fits, as typing would be; the caret goes to its end.
  void SetText(std::string_view utf8);
  const std::string& GetText() const { return _utf8; }
  // In code points from the start.
  int GetCaret() const { return static_cast<int>(_caret); }
  // The first code point the frame shows (0 unless a long text has slid along).
  int GetFirstShown() const { return static_cast<int>(_firstShown); }

  // This frame's typing, then the caret.
  void Update() override;
  void OnActivityChanged() override;
  void OnDestroy() override { Blur(); }

 private:
  bool Accepts(char32_t codePoint) const;
  bool Fits(const std::u32string& candidate) const;
  void Insert(std::string_view utf8);
  void Apply(const input::TextEvent& event);
  void Changed();
  // Chooses the part of a long text the frame shows, round the caret, and shows it.
  void ScrollToCaret();
  void ShowDrawn();
  float WidthOf(std::u32string_view codePoints) const;
  void PlaceCaret();

  std::u32string _codePoints;
  std::string _utf8;
  std::size_t _caret = 0;
  // As drawn: the code points, or a star for each of a password's.
  std::u32string _drawn;
  std::size_t _firstShown = 0;
  std::size_t _lastShown = 0;
  // The frame's width the shown part was chosen for.
  float _shownWidth = -1.0f;
  bool _focused = false;
  double _blinkStart = 0.0;
};

}  // namespace engine::ui
