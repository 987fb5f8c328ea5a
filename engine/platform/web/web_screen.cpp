#include "engine/platform/web/web_screen.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::platform::web {

namespace {

// The page's covered margin on one side (0 top, 1 right, 2 bottom, 3 left) in CSS pixels, as the
// browser reports env(safe-area-inset-*) for a page that covers the whole screen (viewport-fit=cover).
// A hidden probe carries the four insets as its padding.
EM_JS(double, MeasureSafeAreaInset, (int side), {
  let probe = document.getElementById('zimbor-safe-area-probe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'zimbor-safe-area-probe';
    probe.style.cssText =
        'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const value = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ][side];
  const inset = parseFloat(value);
  return isFinite(inset) && inset > 0 ? inset : 0;
});

}  // namespace

WebScreen::WebScreen(Application& application, std::string canvasSelector)
    : _application(application), _canvas(std::move(canvasSelector)) {
  Update();
}

glm::ivec2 WebScreen::MeasureNativeSize() const {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  return glm::max(glm::ivec2(static_cast<int>(std::lround(cssWidth * ratio)),
                             static_cast<int>(std::lround(cssHeight * ratio))),
                  glm::ivec2(1));
}

void WebScreen::UpdateDensityAndSafeArea() {
  // A CSS pixel is the web's dp; the canvas draws `_scale` of the device's pixels.
  const float pixelsPerCssPixel =
      static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.25)) * _scale;
  _application.SetPixelsPerDp(pixelsPerCssPixel);
  const auto inset = [&](int side) {
    return static_cast<float>(MeasureSafeAreaInset(side)) * pixelsPerCssPixel;
  };
  _application.SetSafeAreaInsets({inset(3), inset(0), inset(1), inset(2)});
}

bool WebScreen::Update() {
  _nativeSize = MeasureNativeSize();
  UpdateDensityAndSafeArea();
  // The size asked for as it is, while the page keeps the size it was asked for; its share after that.
  const glm::ivec2 size =
      _scale < 1.0f && _nativeSize == _requestedFor
          ? glm::clamp(_requested, glm::ivec2(1), _nativeSize)
          : glm::max(glm::ivec2(glm::round(glm::vec2(_nativeSize) * _scale)), glm::ivec2(1));
  _application.SetNativeScreenSize(_nativeSize);
  if (size == _size) return false;
  _size = size;
  emscripten_set_canvas_element_size(_canvas.c_str(), _size.x, _size.y);
  _application.SetScreenSize(_size);
  return true;
}

void WebScreen::SetResolution(glm::ivec2 size) {
  _nativeSize = MeasureNativeSize();
  if (size.x <= 0 || size.y <= 0) {
    _scale = 1.0f;
  } else {
    // The same number of pixels whichever way the phone is held.
    const float share = std::sqrt(static_cast<float>(size.x) * static_cast<float>(size.y) /
                                  (static_cast<float>(_nativeSize.x) * static_cast<float>(_nativeSize.y)));
    _scale = std::clamp(share, 0.1f, 1.0f);
    _requested = size;
    _requestedFor = _nativeSize;
  }
  Update();
}

}  // namespace engine::platform::web
