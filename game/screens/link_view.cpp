#include "game/screens/link_view.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/vector_shape.h"
#include "engine/ui/widget_group.h"
#include "game/board/board_layers.h"
#include "game/board/consts.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/power_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/player/zimbor.h"
#include "game/presentation/looks/palette.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

namespace {

// Long enough to reach through any board from the camera.
constexpr float RAY_LENGTH = 1000.0f;
// How far past the held tile's centre a line's glow may start, and how big its ring is, in canvas units.
constexpr float RING_RADIUS = 34.0f;
constexpr float RING_WIDTH = 8.0f;
constexpr float ARROW_LENGTH = 30.0f;
constexpr float ARROW_HALF_WIDTH = 20.0f;
constexpr float GLOW_ALPHA = 0.4f;

// Where a link meets a tile: the middle of its top face.
glm::vec3 TopOf(const board::Tile& tile) {
  return tile.GetZimborPosition() - glm::vec3(0.0f, 0.5f, 0.0f);
}

}  // namespace

void LinkView::Build(engine::scene::Object& menu, flow::GameController& controller,
                     engine::render::Camera* camera) {
  _controller = &controller;
  _camera = camera;
  _canvas = menu.GetBehaviourInParent<engine::ui::Canvas>();
  engine::scene::Object& picture = AddRect(menu, "linkView", {0.0f, 0.0f}, {1.0f, 1.0f});
  // Over the board, under nothing a finger could want: it never takes a tap.
  picture.AddBehaviour<engine::ui::WidgetGroup>().blocksInput = false;
  _image = &picture.AddBehaviour<engine::ui::VectorImage>();
  _image->raycastTarget = false;
  picture.SetActive(false);
}

std::vector<LinkView::Link> LinkView::FindLinks(const board::Tile& tile,
                                                std::span<board::Tile* const> tiles) {
  std::vector<Link> links;
  const auto add = [&](const board::Tile* from, const board::Tile* to) {
    if (!from || !to || from == to) return;
    // Two wires power each other both ways: one line between them is enough.
    const bool known = std::any_of(links.begin(), links.end(), [&](const Link& link) {
      return (link.from == from && link.to == to) || (link.from == to && link.to == from);
    });
    if (!known) links.push_back({from, to, GetLinkColor(*from, *to)});
  };
  for (const board::Tile* other : tiles) {
    if (!other) continue;
    for (const board::Tile* powered : other->GetPoweredTiles()) {
      if (other == &tile) add(&tile, powered);
      if (powered == &tile) add(other, &tile);
    }
  }
  for (const board::Tile* source : tile.GetRemotePowerSources()) add(source, &tile);
  // A transmitter held shows the receivers it powers over the air.
  for (const board::Tile* other : tiles) {
    if (!other || other == &tile) continue;
    for (const board::Tile* source : other->GetRemotePowerSources()) {
      if (source == &tile) add(&tile, other);
    }
  }
  return links;
}

glm::vec4 LinkView::GetLinkColor(const board::Tile& from, const board::Tile& to) {
  for (const board::Tile* end : {&from, &to}) {
    if (const auto* wire = dynamic_cast<const mechanisms::WireTile*>(end)) return wire->activeColor;
  }
  for (const board::Tile* end : {&from, &to}) {
    if (const auto* button = dynamic_cast<const mechanisms::ButtonTile*>(end))
      return button->pressablePartActiveColor;
  }
  for (const board::Tile* end : {&from, &to}) {
    if (const auto* power = dynamic_cast<const mechanisms::PowerTile*>(end)) {
      return power->powerColor == mechanisms::PowerTile::PowerColor::Red
                 ? presentation::looks::palette::TOOL_RED_LIT
                 : presentation::looks::palette::TOOL_BLUE_LIT;
    }
  }
  return presentation::looks::palette::POWER_ON;
}

bool LinkView::ReadHeldPress(glm::vec2& position) {
  const engine::input::Input* input = engine::input::Input::instance;
  if (!input) return false;
  if (input->IsSecondaryMouseHeld()) {
    position = input->GetMousePosition();
    _isShowingFromMouse = true;
    return true;
  }
  _isShowingFromMouse = false;
  if (input->GetTouchCount() == 0) {
    _isTouchWatched = false;
    return false;
  }
  const engine::input::Touch& touch = input->GetTouch(0);
  switch (touch.phase) {
    case engine::input::TouchPhase::Began:
      // A press on a button is the button's.
      _isTouchWatched = !engine::ui::Pointer::IsOverWidget(GetScene(), touch.position);
      _fingerId = touch.fingerId;
      _touchStart = touch.position;
      _heldSeconds = 0.0f;
      return false;
    case engine::input::TouchPhase::Moved:
    case engine::input::TouchPhase::Stationary: {
      if (!_isTouchWatched || touch.fingerId != _fingerId) return false;
      if (!_shownTile) {
        // A finger that travelled a swipe's length is swiping, and stays a swipe.
        const glm::vec2 size = glm::max(glm::vec2(input->GetScreenSize()), glm::vec2(1.0f));
        const glm::vec2 travelled = (touch.position - _touchStart) / size;
        if (glm::dot(travelled, travelled) >= board::Consts::SWIPE_LENGTH_SQUARED) {
          _isTouchWatched = false;
          return false;
        }
        _heldSeconds += GetScene().GetClock().UnscaledDeltaTime();
        if (_heldSeconds < holdSeconds) return false;
      }
      position = _touchStart;
      return true;
    }
    case engine::input::TouchPhase::Ended:
    case engine::input::TouchPhase::Canceled:
      _isTouchWatched = false;
      return false;
  }
  return false;
}

board::Tile* LinkView::FindTileAt(glm::vec2 screenPosition) const {
  if (!_camera) return nullptr;
  engine::physics::RaycastHit hit;
  if (!GetScene().GetPhysics().Raycast(_camera->ScreenToWorldRay(screenPosition), RAY_LENGTH,
                                       board::TILE_LAYER_MASK, hit) ||
      !hit.collider) {
    return nullptr;
  }
  return hit.collider->GetObject().GetBehaviour<board::Tile>();
}

void LinkView::Update() {
  if (!_image || !_controller) return;
  const bool playing = !_controller->IsPaused() && !_controller->IsLevelLoadingInProgress();
  glm::vec2 position;
  if (!playing || !ReadHeldPress(position)) {
    Hide();
    return;
  }
  if (!_shownTile || _isShowingFromMouse) {
    board::Tile* tile = FindTileAt(position);
    if (!tile) {
      // Held over no tile: the finger is spent all the same, and nothing shows.
      if (!_isShowingFromMouse) _isTouchWatched = false;
      Hide();
      return;
    }
    if (tile != _shownTile) Show(*tile);
  }
  Draw();
}

void LinkView::Show(board::Tile& tile) {
  _shownTile = &tile;
  const std::vector<board::Tile*> tiles = _controller->GetTiles();
  _links = FindLinks(tile, std::span<board::Tile* const>(tiles.data(), tiles.size()));
  _drawnPoints.clear();
  _image->GetObject().SetActive(true);
  // From now on the finger only looks: Zimbor never takes it for a swipe.
  if (player::Zimbor* zimbor = _controller->GetZimbor(); zimbor && !_isShowingFromMouse) zimbor->SpendTouch();
}

void LinkView::Hide() {
  if (!_shownTile) return;
  _shownTile = nullptr;
  _links.clear();
  _drawnPoints.clear();
  _image->GetObject().SetActive(false);
}

void LinkView::Draw() {
  if (!_shownTile || !_camera || !_canvas) return;
  const float scale = _canvas->GetScaleFactor();
  const auto onCanvas = [&](const board::Tile& tile) {
    return glm::vec2(_camera->WorldToScreenPoint(TopOf(tile))) / scale;
  };
  // Tiles move (elevators, platforms) and the view turns: the picture follows, redrawn only then.
  std::vector<glm::vec2> points{onCanvas(*_shownTile)};
  for (const Link& link : _links) {
    points.push_back(onCanvas(*link.from));
    points.push_back(onCanvas(*link.to));
  }
  if (points == _drawnPoints) return;
  _drawnPoints = points;

  auto shape = std::make_shared<engine::ui::VectorShape>(_canvas->GetSize());
  for (std::size_t i = 0; i < _links.size(); ++i) {
    const glm::vec2 from = points[1 + 2 * i];
    const glm::vec2 to = points[2 + 2 * i];
    const glm::vec4 color = _links[i].color;
    shape->Paint(glm::vec4(glm::vec3(color), GLOW_ALPHA)).Line({from, to}, glowWidth);
    shape->Paint(glm::vec4(glm::vec3(color), 1.0f)).Line({from, to}, coreWidth);
    // An arrowhead short of the powered tile tells which way the power flows.
    const float length = glm::length(to - from);
    if (length < 2.0f * RING_RADIUS) continue;
    const glm::vec2 along = (to - from) / length;
    const glm::vec2 across{-along.y, along.x};
    const glm::vec2 tip = to - along * RING_RADIUS;
    const glm::vec2 base = tip - along * ARROW_LENGTH;
    shape->Polygon({tip, base + across * ARROW_HALF_WIDTH, base - across * ARROW_HALF_WIDTH});
  }
  // The held tile wears a ring in the colour of its first link.
  const glm::vec4 ringColor = _links.empty() ? presentation::looks::palette::POWER_ON : _links.front().color;
  shape->Paint(glm::vec4(glm::vec3(ringColor), GLOW_ALPHA)).Circle(points[0], RING_RADIUS + RING_WIDTH);
  shape->Paint(glm::vec4(glm::vec3(ringColor), 1.0f)).Ring(points[0], RING_RADIUS, RING_RADIUS - RING_WIDTH);
  _image->shape = std::move(shape);
  _image->color = glm::vec4(1.0f);
}

}  // namespace game::screens
