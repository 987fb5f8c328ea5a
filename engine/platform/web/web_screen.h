// The canvas filling the page at the device's pixel ratio, in portrait and landscape: each frame its
// backing store follows the CSS size times devicePixelRatio (a resize, a rotation, a zoom or a move to
// another screen all show there), lowered to the resolution the game asked for, and the Application
// hears the new size, the pixel density (CSS pixels as dp) and the safe area the browser reports
// (env(safe-area-inset-*): notches, rounded corners, the home bar). The app routes the game's
// resolution requests (Application::SetResolution) here.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/platform/application.h"

namespace engine::platform::web {

class WebScreen {
 public:
  // Takes the page's size at once.
  WebScreen(Application& application, std::string canvasSelector);

  // Follows the page's size; call once per frame, before the frame. True when the size changed.
  bool Update();
  // The game's resolution: the canvas draws at that size (never above the full resolution); after a
  // resize or a rotation it keeps the same share of the page's full resolution, so the sharpness stays.
  // Asking for the full size (or more, or 0 x 0) draws at the full resolution again.
  void SetResolution(glm::ivec2 size);

  glm::ivec2 GetSize() const { return _size; }
  // The page's full resolution, before the game's cap.
  glm::ivec2 GetNativeSize() const { return _nativeSize; }
  // The share of the full resolution drawn along each side: 1 unless the game capped it.
  float GetResolutionShare() const { return _scale; }

 private:
  // CSS size times pixel ratio.
  glm::ivec2 MeasureNativeSize() const;
  void UpdateDensityAndSafeArea();

  Application& _application;
  std::string _canvas;
  glm::ivec2 _size{0};
  glm::ivec2 _nativeSize{0};
  // Share of the full resolution along each side, at most 1.
  float _scale = 1.0f;
  // The game's last request, and the full resolution it was made for.
  glm::ivec2 _requested{0};
  glm::ivec2 _requestedFor{0};
};

}  // namespace engine::platform::web
