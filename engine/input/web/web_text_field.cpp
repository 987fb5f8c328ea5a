#include "engine/input/web/web_text_field.h"

#include <emscripten/emscripten.h>

namespace engine::input::web {

// The page's one field, for the page's callback.
WebTextField* g_field = nullptr;

namespace {

// clang-format off
EM_JS(void, CreateTextField, (), {
  if (document.getElementById('text-entry')) return;
  const field = document.createElement('input');
  field.id = 'text-entry';
  field.type = 'text';
  field.autocomplete = 'off';
  field.setAttribute('autocapitalize', 'none');
  field.setAttribute('autocorrect', 'off');
  field.spellcheck = false;
  field.setAttribute('aria-label', 'Code');
  // Unseen and out of the way, but a real field the keyboard types into; 16 px keeps phones from
  // zooming the page when it takes the focus.
  field.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;' +
                        'padding:0;font-size:16px;pointer-events:none;';
  document.body.appendChild(field);
  field.addEventListener('input', () => {
    const text = field.value;
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    _zimbor_text_field_changed(pointer);
    _free(pointer);
  });
  // Within the tap, a phone's browser lets the field bring the keyboard up.
  const canvas = document.getElementById('canvas');
  const refocus = () => { if (Module.zimborTextFieldWanted) field.focus({preventScroll : true}); };
  if (canvas) {
    canvas.addEventListener('touchend', refocus, {passive : true});
    canvas.addEventListener('mouseup', refocus);
  }
});

EM_JS(void, ShowTextField, (int active, const char* text, int kind), {
  const field = document.getElementById('text-entry');
  if (!field) return;
  Module.zimborTextFieldWanted = !!active;
  if (!active) {
    field.value = "";
    field.type = 'text';
    field.blur();
    return;
  }
  // A password field keeps what is typed out of the keyboard's suggestions; an address gets a phone's
  // address keys (/ and .).
  const type = kind === 2 ? 'password' : 'text';
  if (field.type !== type) field.type = type;
  field.inputMode = kind === 1 ? 'url' : 'text';
  const value = UTF8ToString(text);
  if (field.value !== value) field.value = value;
  if (document.activeElement !== field) field.focus({preventScroll : true});
});
// clang-format on

}  // namespace

WebTextField::WebTextField(Input& input) : _input(input) {
  g_field = this;
  CreateTextField();
  _input.textInputHook = [this](bool active, const std::string& text) {
    ShowTextField(active ? 1 : 0, text.c_str(), static_cast<int>(_input.GetTextInputKind()));
  };
}

WebTextField::~WebTextField() {
  _input.textInputHook = nullptr;
  if (g_field == this) g_field = nullptr;
}

void WebTextField::OnFieldChanged(const char* utf8) {
  if (utf8) _input.ReplaceText(utf8);
}

}  // namespace engine::input::web

extern "C" EMSCRIPTEN_KEEPALIVE void zimbor_text_field_changed(const char* utf8) {
  if (engine::input::web::g_field) engine::input::web::g_field->OnFieldChanged(utf8);
}
