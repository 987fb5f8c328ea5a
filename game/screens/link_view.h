// The link view of the gameplay screen: a finger held still on a tile for half a second (or the right
// mouse button held over it) shows what that tile powers and what powers it, as glowing lines in the
// wire colours from tile to tile, over the board, until the finger lifts. The held press is spent on
// the view: Zimbor never takes it for a swipe.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {
class Canvas;
class VectorImage;
}  // namespace engine::ui

namespace game::board {
class Tile;
}

namespace game::flow {
class GameController;
}

namespace game::screens {

class LinkView : public engine::scene::Behaviour {
 public:
  // One line: `from` powers `to`.
  struct Link {
    const board::Tile* from = nullptr;
    const board::Tile* to = nullptr;
    glm::vec4 color{1.0f};
  };

  // Authored.
  float holdSeconds = 0.5f;
  // Widths of a line's glow and of its bright core, in canvas units.
  float glowWidth = 44.0f;
  float coreWidth = 12.0f;

  // Makes the picture the lines are drawn in, over the whole of the gameplay screen's menu.
  void Build(engine::scene::Object& menu, flow::GameController& controller, engine::render::Camera* camera);
  void Update() override;

  // The tile whose links show, or nullptr.
  const board::Tile* GetShownTile() const { return _shownTile; }
  const std::vector<Link>& GetShownLinks() const { return _links; }

  // Every link of `tile` among the level's tiles: to each tile it powers, from each tile that powers
  // it (through wires or over the air), each pair once.
  static std::vector<Link> FindLinks(const board::Tile& tile, std::span<board::Tile* const> tiles);
  // The colour a link glows in: the wire's or the button's colour along it, the power colour of
  // wireless power, else the neutral wire's.
  static glm::vec4 GetLinkColor(const board::Tile& from, const board::Tile& to);

 private:
  // The held press, when there is one that may show links: where it is and whether it began here.
  bool ReadHeldPress(glm::vec2& position);
  board::Tile* FindTileAt(glm::vec2 screenPosition) const;
  void Show(board::Tile& tile);
  void Hide();
  void Draw();

  flow::GameController* _controller = nullptr;
  engine::render::Camera* _camera = nullptr;
  engine::ui::Canvas* _canvas = nullptr;
  engine::ui::VectorImage* _image = nullptr;
  // The finger being watched, where it went down, how long it has stayed, and whether it is spent
  // (moved into a swipe, began on a button, or already showing links).
  bool _isTouchWatched = false;
  int _fingerId = 0;
  glm::vec2 _touchStart{0.0f};
  float _heldSeconds = 0.0f;
  bool _isShowingFromMouse = false;
  const board::Tile* _shownTile = nullptr;
  std::vector<Link> _links;
  std::vector<glm::vec2> _drawnPoints;
};

}  // namespace game::screens
