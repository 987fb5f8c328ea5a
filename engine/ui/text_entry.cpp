/*
 * Keeps an editable line of code points with a caret and mirrors it into a Text widget. Update
 * applies the frame's input events to the code points and caret, then Changed derives the UTF-8
 * text and the drawn string, ScrollToCaret picks the visible range, and PlaceCaret positions the
 * bar. Insert filters letter by letter, whether they come from typing, a replaced field or
 * SetText. Code that edits the code points has to call Changed afterwards, or the derived strings
 * stay old.
 */
#include "engine/ui/text_entry.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

constexpr float CARET_WIDTH = 4.0f;
constexpr char32_t PASSWORD_STAR = U'*';

// Line breaks and tabs count as controls, so a pasted paragraph becomes one line.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

}  // namespace

// Works on an entry that already has focus: the blink starts over and the platform is asked for
// text input again.
void TextEntry::Focus() {
  _focused = true;
  _blinkStart = GetScene().GetClock().UnscaledTime();
  if (input::Input* input = input::Input::instance) input->StartTextInput(_utf8, inputKind);
  PlaceCaret();
}

void TextEntry::Blur() {
  // Deactivation and destruction both end up here, so an entry without focus must not stop text
  // input that another entry may have started.
  if (!_focused) return;
  _focused = false;
  if (input::Input* input = input::Input::instance) input->StopTextInput();
  PlaceCaret();
}

void TextEntry::OnActivityChanged() {
  if (!GetObject().IsActive()) Blur();
}

bool TextEntry::Accepts(char32_t codePoint) const {
  if (IsControl(codePoint)) return false;
  // The letters the game's font is made for, on every platform (the web's font holds only those); the
  // rest would show as a box, or not at all.
  const bool gameLetter = std::any_of(Font::GAME_CHARACTERS.begin(), Font::GAME_CHARACTERS.end(),
                                      [codePoint](const Font::CodePointRange& range) {
                                        return codePoint >= range.first && codePoint <= range.last;
                                      });
  if (!gameLetter) return false;
  const Font* font = text ? text->GetFont() : nullptr;
  // Without a font there is nothing to ask, and the character range alone decides.
  return !font || font->HasGlyph(codePoint);
}

bool TextEntry::Fits(const std::u32string& candidate) const {
  // With maxLength 64, a candidate of 64 code points passes and one of 65 is refused.
  if (static_cast<int>(candidate.size()) > maxLength) return false;
  if (scrollsWhenFull) return true;
  const Font* font = text ? text->GetFont() : nullptr;
  if (!font) return true;
  // The caret's width is held back so that the bar still has room behind a full line.
  const float room = text->GetRect().width - CARET_WIDTH;
  return LayOutText(*font, candidate, text->fontSize, 0.0f).GetWidth() <= room;
}

void TextEntry::Insert(std::string_view utf8) {
  for (char32_t codePoint : DecodeUtf8(utf8)) {
    if (!Accepts(codePoint)) continue;
    // The letter goes into a copy, so a refusal leaves the entry as it was. Inserting "b" into
    // "ac" with the caret at 1 gives "abc" and caret 2.
    std::u32string candidate = _codePoints;
    candidate.insert(_caret, 1, codePoint);
    // A full frame takes no more: the rest of a long paste is left out.
    if (!Fits(candidate)) break;
    _codePoints = std::move(candidate);
    ++_caret;
  }
}

void TextEntry::SetText(std::string_view utf8) {
  _codePoints.clear();
  _caret = 0;
  Insert(utf8);
  Changed();
  // The platform's field holds what the entry kept.
  if (_focused) {
    if (input::Input* input = input::Input::instance) input->StartTextInput(_utf8, inputKind);
  }
}

// Touches only the code points and the caret, which stays between 0 and their count. Update calls
// Changed once after the whole run of events.
void TextEntry::Apply(const input::TextEvent& event) {
  using Kind = input::TextEvent::Kind;
  switch (event.kind) {
    case Kind::Insert:
      Insert(event.text);
      break;
    case Kind::Replace:
      _codePoints.clear();
      _caret = 0;
      Insert(event.text);
      break;
    case Kind::Backspace:
      // The caret steps back first and then names the letter to remove: at 3 in "abcd" it becomes
      // 2 and "c" goes.
      if (_caret > 0) _codePoints.erase(--_caret, 1);
      break;
    case Kind::Delete:
      if (_caret < _codePoints.size()) _codePoints.erase(_caret, 1);
      break;
    case Kind::CaretLeft:
      if (_caret > 0) --_caret;
      break;
    case Kind::CaretRight:
      if (_caret < _codePoints.size()) ++_caret;
      break;
    case Kind::CaretHome:
      _caret = 0;
      break;
    case Kind::CaretEnd:
      _caret = _codePoints.size();
      break;
  }
}

void TextEntry::Changed() {
  _utf8 = EncodeUtf8(_codePoints);
  // One star per code point keeps caret and scroll positions valid in both strings. This has to
  // precede ShowDrawn, which cuts its part out of _drawn.
  _drawn = inputKind == input::TextInputKind::Password ? std::u32string(_codePoints.size(), PASSWORD_STAR)
                                                       : _codePoints;
  ShowDrawn();
  // Restarting the blink shows the caret at once after an edit.
  _blinkStart = GetScene().GetClock().UnscaledTime();
}

void TextEntry::ShowDrawn() {
  // Must run before the substring below, as it sets both ends of the range.
  ScrollToCaret();
  if (!text) return;
  _shownWidth = text->GetRect().width;
  text->text = EncodeUtf8(std::u32string_view(_drawn).substr(_firstShown, _lastShown - _firstShown));
}

float TextEntry::WidthOf(std::u32string_view codePoints) const {
  const Font* font = text ? text->GetFont() : nullptr;
  return font ? LayOutText(*font, codePoints, text->fontSize, 0.0f).GetWidth() : 0.0f;
}

void TextEntry::ScrollToCaret() {
  const std::u32string_view drawn = _drawn;
  _lastShown = drawn.size();
  if (!scrollsWhenFull || !text || !text->GetFont()) {
    _firstShown = 0;
    return;
  }
  const float room = text->GetRect().width - CARET_WIDTH;
  // A caret that moved in front of the shown part pulls its start along, which also keeps the
  // unsigned subtraction below from wrapping. With room for 100 units and 15 letters of 10 each, a
  // caret at the end gives a start of 5; after three deletions the start comes back to 2.
  _firstShown = std::min(_firstShown, _caret);
  // Letters go off the front until what stands before the caret fits...
  while (_firstShown < _caret && WidthOf(drawn.substr(_firstShown, _caret - _firstShown)) > room)
    ++_firstShown;
  // ...and come back once the rest of the text leaves room for them (after a deletion).
  while (_firstShown > 0 && WidthOf(drawn.substr(_firstShown - 1)) <= room) --_firstShown;
  // The end grows from the caret, so the caret is inside the range even when no further letter
  // fits.
  _lastShown = _caret;
  while (_lastShown < drawn.size() &&
         WidthOf(drawn.substr(_firstShown, _lastShown + 1 - _firstShown)) <= room)
    ++_lastShown;
}

void TextEntry::Update() {
  const input::Input* input = input::Input::instance;
  if (_focused && input && !input->GetTextEvents().empty()) {
    bool replaced = false;
    for (const input::TextEvent& event : input->GetTextEvents()) {
      Apply(event);
      // Only remembered here, because the platform must be sent the text that Changed has yet to
      // rebuild.
      replaced = replaced || event.kind == input::TextEvent::Kind::Replace;
    }
    Changed();
    // A field that held more than the entry kept is told what it keeps.
    if (replaced) input::Input::instance->StartTextInput(_utf8, inputKind);
  } else if (scrollsWhenFull && text && text->GetRect().width != _shownWidth) {
    // Laid out anew (the phone turned): the part shown is chosen for the new width.
    ShowDrawn();
  }
  // Needed every frame, since the blink depends on the time even when nothing was typed.
  PlaceCaret();
}

void TextEntry::PlaceCaret() {
  if (!caret) return;
  const double since = GetScene().GetClock().UnscaledTime() - _blinkStart;
  // A full cycle is twice caretBlinkSeconds, lit in its first half: at 0.5, the caret is lit 1.2
  // seconds after the start and dark after 0.7.
  const bool lit = _focused && std::fmod(since, caretBlinkSeconds * 2.0) < caretBlinkSeconds;
  caret->SetAlpha(lit ? 1.0f : 0.0f);
  const Font* font = text ? text->GetFont() : nullptr;
  auto* rect = caret->GetObject().GetBehaviour<RectTransform>();
  if (!font || !rect) return;
  const std::size_t first = std::min(_firstShown, _caret);
  const float x = WidthOf(std::u32string_view(_drawn).substr(first, _caret - first));
  const float height = font->GetLineHeight(text->fontSize);
  rect->anchorMin = {0.0f, 0.5f};
  rect->anchorMax = {0.0f, 0.5f};
  rect->pivot = {0.0f, 0.5f};
  // With x at 70 and a line height of 48, the offsets are (70, -24) and (74, 24).
  rect->offsetMin = {x, -height * 0.5f};
  rect->offsetMax = {x + CARET_WIDTH, height * 0.5f};
}

}  // namespace engine::ui
