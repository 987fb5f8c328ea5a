// The first thing on screen: the logo and a loading bar on the colours of the mood the player left the
// game in. The loader records the screen's own size in the saved game and applies the player's
// resolution cap, fades its screen in, loads the main content in the background while the bar fills
// (never moving back), holds the full screen a moment, fades out and lets the main content replace it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "game/presentation/colors_preset.h"

namespace engine::ui {
class Image;
class UiRenderer;
class WidgetGroup;
}  // namespace engine::ui

namespace game::flow {

class Loader : public engine::scene::Behaviour {
 public:
  // The frame rate asked of the platform from the first frame on.
  static constexpr int TARGET_FRAME_RATE = 60;
  // The platform holds a load back at this progress until it may activate.
  static constexpr float LOADED_PROGRESS = 0.9f;

  // Authored. The widgets live in the loader's own unit.
  engine::ui::WidgetGroup* canvasGroup = nullptr;
  engine::ui::Image* image = nullptr;          // the logo
  engine::ui::Image* progressImage = nullptr;  // filled from the left as the load goes on
  // The game's name under the logo and the faint track the bar fills, in the text colour too.
  engine::ui::UiRenderer* nameText = nullptr;
  engine::ui::Image* progressTrack = nullptr;
  // Opacity of the logo's colour, and of the track's.
  float logoAlpha = 0.2f;
  float trackAlpha = 0.22f;
  // Invisible at first for this many fade-ins, then the screen fades in over fadeInDuration seconds.
  float preFadeInDuration = 0.2f;
  float fadeInDuration = 0.5f;
  // Once loaded, the full screen is held for this many fade-outs, then fades out over fadeOutDuration.
  float logoDuration = 0.9f;
  float fadeOutDuration = 1.0f;
  // The unit loaded behind the loader; it replaces the loader's unit.
  std::string mainUnit = "Main";

  void Start() override;

  // The bar shows the load's progress, but never less than it has shown already.
  void ShowProgress(float progress);
  float GetShownProgress() const { return _shownProgress; }
  // The background load of the main content, once it has begun.
  const std::shared_ptr<engine::scene::UnitOperation>& GetLoadOperation() const { return _loadOperation; }

 private:
  engine::time::Routine Run();
  engine::time::Routine Loading();
  void SetOpacity(float opacity);
  // The saved screen size, the cap applied to it.
  void SetupResolution();
  // The logo and the bar take the mood's text colour.
  void SetupColors();

  std::shared_ptr<engine::scene::UnitOperation> _loadOperation;
  float _shownProgress = 0.0f;
};

// The mood the game comes up in: the saved game's initial preset (the first unfinished level's), or the
// first preset.
presentation::ColorsPreset GetLaunchColors(const engine::scene::Scene& scene);

// Fills the loader's unit: a camera with the mood's background behind the screen, the logo, the game's
// name and the bar in a fading group, and the loader that loads `mainUnit`.
Loader& BuildLoaderContent(engine::scene::Unit& unit, const std::string& mainUnit);

}  // namespace game::flow
