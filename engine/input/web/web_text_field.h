// The phone's own keyboard for the game's text entries: an invisible text field on the page that takes
// the focus while an entry has the keyboard (the browser then shows its on-screen keyboard), and whose
// whole text, after each edit the keyboard makes (letters, backspace, paste, autocorrect), becomes the
// entry's. A tap on the canvas while an entry wants the keyboard focuses the field again within the tap,
// which is when a phone's browser lets a page bring its keyboard up.
#pragma once

#include "engine/input/input.h"

namespace engine::input::web {

class WebTextField {
 public:
  // Makes the field and answers the input's keyboard requests until destroyed; one per page.
  explicit WebTextField(Input& input);
  ~WebTextField();
  WebTextField(const WebTextField&) = delete;
  WebTextField& operator=(const WebTextField&) = delete;

  // The field's text changed (called from the page).
  void OnFieldChanged(const char* utf8);

 private:
  Input& _input;
};

}  // namespace engine::input::web
