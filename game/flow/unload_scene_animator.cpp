/*
 * Drives the board's tiles along straight vertical paths inside one coroutine. It first waits,
 * then halts the tiles' own routines, writes each path into the tile itself and moves the tiles on
 * two progress counters, one for the tile under Zimbor and one for the rest. Start and Stop share
 * the routine handles, that tile and the working flag with the coroutine, so a run can be cut at
 * any of its waits.
 */
#include "game/flow/unload_scene_animator.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/tile.h"
#include "game/flow/game_controller.h"
#include "game/player/zimbor.h"

namespace game::flow {

using animation::Ease;
using board::Tile;

namespace {

void MoveFallingTiles(const std::vector<Tile*>& tiles, const Tile* tileBelowZimbor, float progress) {
  for (Tile* tile : tiles) {
    // A tile that has already gone its own way (a fallen volatile tile) is left where it is.
    if (tile == tileBelowZimbor || !tile->ShouldBeAnimatedOnEnd()) continue;
    // The tile's own speed makes it arrive early and the clamp then holds it there: at speed 2 it
    // is down at progress 0.5, at the slowest 1.3 at about 0.77.
    const float p = Ease::InQuart(std::clamp(tile->sceneAnimationSpeed * progress, 0.0f, 1.0f));
    tile->SetPosition(tile->sourcePosition + tile->lerpOffset * p);
    tile->UpdateGuestsMove(p);
  }
}

void MoveTileBelowZimbor(Tile& tile, bool silentEnding, float progress) {
  // Rising, it dips a little first; a quiet ending lets it fall like the others.
  const float p = silentEnding ? Ease::InQuart(progress) : Ease::InBackSlight(progress);
  tile.SetPosition(tile.sourcePosition + tile.lerpOffset * p);
  tile.UpdateGuestsMove(p);
}

// Without a duration one step covers the whole way, even for the slower tile under Zimbor.
constexpr float STEP_WITHOUT_DURATION = 2.0f;

// Guards the division for a zero or negative duration. A step of 2 takes the counters from -0.1 to
// 1.9 and from 0 to 1.6, so both pass 1 at once; a step of 1 would leave them at 0.9 and 0.8.
float StepOf(float frameSeconds, float duration) {
  return duration > 0.0f ? frameSeconds / duration : STEP_WITHOUT_DURATION;
}

}  // namespace

float UnloadSceneAnimator::GetZimborLevelOffset() const {
  return _silentEnding ? -_levelOffset : ZIMBOR_OFFSET_FACTOR * _levelOffset;
}

engine::time::RoutineHandle UnloadSceneAnimator::Start(bool silentEnding) {
  Stop();
  _routine = _controller.StartRoutine(AnimateSceneUnload(silentEnding));
  return _routine;
}

void UnloadSceneAnimator::Stop() {
  // The effect was started on the controller as a routine of its own, so it is stopped through its
  // own handle.
  if (_delayRoutine.IsSet()) _controller.StopRoutine(_delayRoutine);
  if (_routine.IsSet()) _controller.StopRoutine(_routine);
  _delayRoutine = {};
  _routine = {};
  _tileBelowZimbor = nullptr;
  _isWorking = false;
}

engine::time::Routine UnloadSceneAnimator::UnloadDelayWorker(Tile& tile) {
  engine::scene::Scene& scene = _controller.GetScene();
  const float duration = _controller.unloadDelayDuration;
  float progress = 0.0f;
  tile.LevelUnloadDelay(0.0f);
  while (true) {
    co_await engine::time::NextFrame{};
    // The effect keeps its own pace: menus do not hurry it.
    progress += StepOf(scene.GetClock().UnscaledDeltaTime(), duration);
    if (progress >= 1.0f) break;
    tile.LevelUnloadDelay(progress);
  }
  // The loop breaks before it hands over a progress of 1 or more, so the exact end value is given
  // here.
  tile.LevelUnloadDelay(1.0f);
  co_await engine::time::WaitRealSeconds{WAIT_AFTER_UNLOAD_DELAY};
}

engine::time::Routine UnloadSceneAnimator::AnimateSceneUnload(bool silentEnding) {
  GameController& controller = _controller;
  engine::scene::Scene& scene = controller.GetScene();
  _silentEnding = silentEnding;
  _isWorking = true;
  // The list is copied because it is used across many frames; the tiles it points to must outlive
  // the routine.
  const std::vector<Tile*> tiles = controller.GetTiles();
  _levelOffset = controller.levelOffset;
  // Reads _silentEnding and _levelOffset, so both have to be set first. An offset of 10 gives -10
  // for a quiet ending and 30 otherwise.
  _zimborLevelOffset = GetZimborLevelOffset();

  const player::Zimbor* zimbor = controller.GetZimbor();
  _tileBelowZimbor = zimbor ? zimbor->GetCurrentTile() : nullptr;
  if (_tileBelowZimbor) {
    if (controller.IsFinishedWithUnloadDelay()) {
      // Kept in a member while it is awaited, so that Stop can reach it.
      _delayRoutine = controller.StartRoutine(UnloadDelayWorker(*_tileBelowZimbor));
      co_await _delayRoutine;
      _delayRoutine = {};
    } else {
      co_await engine::time::WaitRealSeconds{WAIT_BEFORE_HIDING};
    }
  }

  // Done for the whole board before any source position is read below.
  for (Tile* tile : tiles) {
    if (!tile->ShouldBeStopped()) continue;
    tile->StopAllRoutines();
    tile->GetObject().StopAllRoutines();
  }
  engine::random::Random& random = scene.GetRandom();
  for (Tile* tile : tiles) {
    tile->LevelUnload();
    const float height = tile == _tileBelowZimbor ? _zimborLevelOffset : -_levelOffset;
    const glm::vec3 offset(0.0f, height, 0.0f);
    tile->sourcePosition = tile->GetTransform().GetPosition();
    tile->destinationPosition = tile->sourcePosition + offset;
    tile->PrepareGuestsMove(offset, true);
    tile->lerpOffset = tile->destinationPosition - tile->sourcePosition;
    tile->sceneAnimationSpeed = random.Range(MIN_TILE_SPEED, MAX_TILE_SPEED);
  }

  common::ILevelSounds* sounds = controller.GetLevelSounds();
  if (sounds) {
    sounds->StopAllLoops();
    sounds->PlayTileLoadUnloadSfx(controller.unloadSfx);
  }
  // Zimbor's speech bubble keeps its side while the board falls away.
  if (common::ILevelTexts* texts = controller.GetLevelTexts()) texts->SetUpdateTextPivot(false);

  float tilesProgress = TILES_START_PROGRESS;
  float tileBelowZimborProgress = 0.0f;
  if (_tileBelowZimbor) MoveTileBelowZimbor(*_tileBelowZimbor, _silentEnding, tileBelowZimborProgress);
  co_await engine::time::NextFrame{};
  while (true) {
    const float frame = scene.GetClock().UnscaledDeltaTime() * animationsSpeedMultiplier;
    // Worked out anew each frame, so a changed speed multiplier takes effect in the middle of the
    // animation.
    const float step = StepOf(frame, controller.unloadDuration);
    tilesProgress += step;
    tileBelowZimborProgress += TILE_BELOW_ZIMBOR_SPEED * step;
    // The tiles' counter reaches 1 after 1.1 durations, the other after 1 / 0.8 = 1.25, which sets
    // the length of the whole animation. The slower counter is therefore below 1 whenever it is
    // used for a move, and needs no clamp; a speed above about 0.91 would break that.
    if (tilesProgress >= 1.0f && tileBelowZimborProgress >= 1.0f) break;
    if (tilesProgress > 0.0f) MoveFallingTiles(tiles, _tileBelowZimbor, tilesProgress);
    if (_tileBelowZimbor) MoveTileBelowZimbor(*_tileBelowZimbor, _silentEnding, tileBelowZimborProgress);
    co_await engine::time::NextFrame{};
  }

  for (Tile* tile : tiles) tile->SetPosition(tile->destinationPosition);
  if (common::ILevelTexts* texts = controller.GetLevelTexts()) texts->SetUpdateTextPivot(true);
  // The state is cleared before the controller is told, so a Start made from that call does not
  // stop the routine that is making it.
  _tileBelowZimbor = nullptr;
  _isWorking = false;
  _routine = {};
  controller.OnLevelUnloadingAnimationFinished();
}

}  // namespace game::flow
