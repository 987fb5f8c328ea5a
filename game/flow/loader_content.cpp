// The loader's unit as the game authors it: a camera over the mood's background gradient, and on a
// canvas the logo, the game's name and the loading bar on a faint track, all in one fading group.
#include <string>

#include "engine/render/background.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_group.h"
#include "game/flow/loader.h"
#include "game/presentation/background_colors.h"
#include "game/presentation/looks/logo_picture.h"

namespace game::flow {

namespace {

constexpr const char* GAME_NAME = "Zimbor";

// Canvas units on the 1080 x 1920 reference screen.
constexpr glm::vec2 LOGO_SIZE{360.0f, 360.0f};
constexpr glm::vec2 LOGO_POSITION{0.0f, 150.0f};
constexpr glm::vec2 NAME_SIZE{800.0f, 130.0f};
constexpr glm::vec2 NAME_POSITION{0.0f, -110.0f};
constexpr float NAME_FONT_SIZE = 104.0f;
constexpr glm::vec2 BAR_SIZE{440.0f, 14.0f};
constexpr glm::vec2 BAR_POSITION{0.0f, -260.0f};
// The track behind the bar is the bar's colour, much fainter.
constexpr float TRACK_ALPHA = 0.22f;
// The logo reads well on every mood at this opacity, and stays calmer than the bar.
constexpr float LOGO_ALPHA = 0.9f;

engine::scene::Object& CreateWidget(engine::scene::Unit& unit, const char* name,
                                    engine::scene::Object& parent, glm::vec2 position, glm::vec2 size) {
  engine::scene::Object& object = unit.CreateObject(name);
  object.transform.SetParent(&parent.transform, false);
  object.AddBehaviour<engine::ui::RectTransform>().SetAnchoredRect({0.5f, 0.5f}, position, size);
  return object;
}

// The gradient of the mood the player left the game in, so the main content comes in on the same sky.
void SetupBackground(engine::scene::Unit& unit) {
  engine::scene::Object& cameraObject = unit.CreateObject("Loader Camera");
  cameraObject.AddBehaviour<engine::render::Camera>();
  engine::render::BackgroundGradient& background =
      unit.CreateObject("Loader Background").AddBehaviour<engine::render::BackgroundGradient>();
  const presentation::BackgroundColors colors = GetLaunchColors(unit.GetScene()).backgroundColors;
  background.SetColors(colors.leftTop, colors.rightTop, colors.leftBottom, colors.rightBottom);
}

}  // namespace

Loader& BuildLoaderContent(engine::scene::Unit& unit, const std::string& mainUnit) {
  SetupBackground(unit);

  engine::scene::Object& canvasObject = unit.CreateObject("Loader Canvas");
  engine::ui::Canvas& canvas = canvasObject.AddBehaviour<engine::ui::Canvas>();
  // Halfway between keeping the width and the height: the same picture on a phone held either way
  // and in a desktop window.
  canvas.matchWidthOrHeight = 0.5f;
  engine::ui::WidgetGroup& group = canvasObject.AddBehaviour<engine::ui::WidgetGroup>();
  group.interactable = false;

  engine::ui::Image& logo =
      CreateWidget(unit, "Logo", canvasObject, LOGO_POSITION, LOGO_SIZE).AddBehaviour<engine::ui::Image>();
  logo.texture = presentation::looks::GetLogo();
  logo.preserveAspect = true;
  logo.raycastTarget = false;

  engine::ui::Text& name =
      CreateWidget(unit, "Name", canvasObject, NAME_POSITION, NAME_SIZE).AddBehaviour<engine::ui::Text>();
  name.text = GAME_NAME;
  name.fontSize = NAME_FONT_SIZE;
  name.raycastTarget = false;

  engine::ui::Image& track = CreateWidget(unit, "Progress Track", canvasObject, BAR_POSITION, BAR_SIZE)
                                 .AddBehaviour<engine::ui::Image>();
  track.raycastTarget = false;
  engine::ui::Image& bar =
      CreateWidget(unit, "Progress", canvasObject, BAR_POSITION, BAR_SIZE).AddBehaviour<engine::ui::Image>();
  bar.fillMethod = engine::ui::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.0f;
  bar.raycastTarget = false;

  Loader& loader = unit.CreateObject("Loader").AddBehaviour<Loader>();
  loader.canvasGroup = &group;
  loader.image = &logo;
  loader.progressImage = &bar;
  loader.logoAlpha = LOGO_ALPHA;
  loader.mainUnit = mainUnit;
  loader.nameText = &name;
  loader.progressTrack = &track;
  loader.trackAlpha = TRACK_ALPHA;
  return loader;
}

}  // namespace game::flow
