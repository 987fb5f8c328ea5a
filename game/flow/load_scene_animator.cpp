#include "game/flow/load_scene_animator.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/tile.h"
#include "game/board/tool.h"
#include "game/flow/game_controller.h"
#include "game/player/zimbor.h"

namespace game::flow {

using animation::Ease;
using board::Tile;
using board::Tool;

namespace {

// What drops in, with the places each piece rests at and starts from.
struct DroppingBoard {
  std::vector<Tile*> tiles;
  std::vector<Tool*> tools;  // only those that belong to a tile
  Tile* startTile = nullptr;
  player::Zimbor* zimbor = nullptr;
};

struct DropProgress {
  float tiles = LoadSceneAnimator::TILES_START_PROGRESS;
  float tools = LoadSceneAnimator::TOOLS_START_PROGRESS;
  float startTile = LoadSceneAnimator::START_TILE_START_PROGRESS;

  bool IsDone() const { return tiles >= 1.0f && tools >= 1.0f && startTile >= 1.0f; }
};

void PlaceFrame(const DroppingBoard& board, const DropProgress& progress) {
  for (Tile* tile : board.tiles) {
    if (tile == board.startTile) continue;
    const float p = std::clamp(tile->sceneAnimationSpeed * progress.tiles, 0.0f, 1.0f);
    tile->SetPosition(tile->destinationPosition + tile->lerpOffset * Ease::OutBack(p));
  }
  if (progress.tools > 0.0f) {
    for (Tool* tool : board.tools) {
      const float p = std::clamp(tool->sceneAnimationSpeed * progress.tools, 0.0f, 1.0f);
      tool->GetTransform().SetPosition(tool->destinationPosition + tool->lerpOffset * Ease::InQuart(p));
    }
  }
  if (board.startTile && progress.startTile > 0.0f) {
    // One curve for the pair, unclamped: the start tile settles with Zimbor standing on it.
    const float eased = Ease::OutBackSlight(progress.startTile);
    Tile& start = *board.startTile;
    start.SetPosition(start.destinationPosition + start.lerpOffset * eased);
    if (player::Zimbor* zimbor = board.zimbor) {
      zimbor->SetPosition(zimbor->destinationPosition + zimbor->lerpOffset * eased);
    }
  }
}

void PlaceAtRest(const DroppingBoard& board) {
  for (Tile* tile : board.tiles) tile->SetPosition(tile->sourcePosition);
  for (Tool* tool : board.tools) tool->GetTransform().SetPosition(tool->sourcePosition);
  if (board.startTile && board.zimbor) board.zimbor->SetPosition(board.zimbor->sourcePosition);
}

}  // namespace

void LoadSceneAnimator::Start(float waitDuration) {
  Stop();
  _routine = _controller.StartRoutine(AnimateSceneLoad(waitDuration));
}

void LoadSceneAnimator::Stop() {
  if (_routine.IsSet()) _controller.StopRoutine(_routine);
  _routine = {};
  _isWorking = false;
}

engine::time::Routine LoadSceneAnimator::AnimateSceneLoad(float waitDuration) {
  _isWorking = true;
  co_await engine::time::WaitRealSeconds{waitDuration};

  GameController& controller = _controller;
  engine::scene::Scene& scene = controller.GetScene();
  engine::random::Random& random = scene.GetRandom();
  DroppingBoard board;
  board.tiles = controller.GetTiles();
  controller.SetupScene(board.tiles);
  _levelOffset = controller.levelOffset;
  _zimborLevelOffset = ZIMBOR_OFFSET_FACTOR * _levelOffset;
  // The lowered main-content objects go back first: the camera then moves on from its rest pose to
  // frame the new pivot, instead of being put back over the last one.
  controller.RestoreOffsetedGameObjectsPosition();
  // The pivot comes from the tiles' resting places, before anything lifts them.
  controller.SetLevelPivot(GameController::ComputeLevelPivot(board.tiles));
  controller.SetLevelSpan(GameController::ComputeLevelSpan(board.tiles));
  board.startTile = controller.GetStartTile();

  const glm::vec3 lift(0.0f, _levelOffset, 0.0f);
  for (Tile* tile : board.tiles) {
    tile->sourcePosition = tile->GetTransform().GetPosition();
    const float height = tile == board.startTile ? _zimborLevelOffset : _levelOffset;
    tile->destinationPosition = tile->sourcePosition + glm::vec3(0.0f, height, 0.0f);
    tile->lerpOffset = tile->sourcePosition - tile->destinationPosition;
    tile->sceneAnimationSpeed = random.Range(MIN_TILE_SPEED, MAX_TILE_SPEED);
    tile->SetPosition(tile->destinationPosition);

    const Tile::ToolList& owned = tile->GetOwnedTools();
    if (owned.empty()) continue;
    // From the top of the stack down, each tool a little faster: the lower ones land first.
    float speed = random.Range(MIN_TOOL_SPEED, MAX_TOOL_SPEED);
    for (auto tool = owned.rbegin(); tool != owned.rend(); ++tool) {
      Tool& piece = **tool;
      piece.sourcePosition = piece.GetTransform().GetPosition();
      piece.destinationPosition = piece.sourcePosition + lift;
      piece.lerpOffset = piece.sourcePosition - piece.destinationPosition;
      piece.sceneAnimationSpeed = speed;
      piece.GetTransform().SetPosition(piece.destinationPosition);
      board.tools.push_back(&piece);
      speed += TOOL_SPEED_STEP;
    }
  }
  if (board.startTile) {
    if (player::Zimbor* zimbor = controller.GetZimbor()) {
      board.zimbor = zimbor;
      zimbor->sourcePosition = zimbor->GetPosition();
      zimbor->destinationPosition = zimbor->sourcePosition + glm::vec3(0.0f, _zimborLevelOffset, 0.0f);
      zimbor->lerpOffset = zimbor->sourcePosition - zimbor->destinationPosition;
      zimbor->SetPosition(zimbor->destinationPosition);
    }
  }

  if (common::ILevelSounds* sounds = controller.GetLevelSounds())
    sounds->PlayTileLoadUnloadSfx(controller.loadSfx);

  DropProgress progress;
  PlaceFrame(board, progress);
  co_await engine::time::NextFrame{};
  while (true) {
    const float duration = controller.loadDuration;
    const float frame = scene.GetClock().UnscaledDeltaTime() * animationsSpeedMultiplier;
    // Without a duration the level lands at once (the headless tools have no one to show it to).
    const float step = duration > 0.0f ? frame / duration : 1.0f - START_TILE_START_PROGRESS;
    progress.tiles += step;
    progress.tools += step;
    progress.startTile += step;
    if (progress.IsDone()) break;
    PlaceFrame(board, progress);
    co_await engine::time::NextFrame{};
  }
  PlaceAtRest(board);
  _isWorking = false;
  controller.OnLevelLoadingAnimationFinished();
}

}  // namespace game::flow
