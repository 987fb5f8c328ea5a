// What the board tells the level it lies in, and asks of it: the end tile finishes the level, a mechanism
// that still moves guests holds the switch to the next level until it is done, and a tile that falls
// away falls as far as the level drops in. The board owns this small interface; the level controller
// above implements it and hangs it on the scene.
#pragma once

namespace engine::scene {
class Scene;
}

namespace game::board {

class ILevelEvents {
 public:
  // The scene's level, or nullptr (a board set up without a level controller).
  static ILevelEvents* Of(const engine::scene::Scene& scene);

  virtual ~ILevelEvents() = default;
  // Zimbor reached the end: the result is recorded and the next level follows.
  virtual void FinishLevel(bool silentEnding) = 0;
  // Zimbor reached the last end tile of a chapter: the result is recorded and the credits follow.
  virtual void ReachChapterEnd() {}
  // The switch to another level waits while any holder is left.
  virtual void AddObjectPreventingUnloadAnimation() = 0;
  virtual void RemoveObjectPreventingUnloadAnimation() = 0;
  // False while the level waits before its hide animation or while a level loads: no new motion starts.
  virtual bool CanAddObjectPreventingUnloadAnimation() const = 0;
  // The level is paused behind a menu: a mechanism holds the end of its motion.
  virtual bool IsGamePaused() const = 0;
  // How far the level drops in and falls away.
  virtual float GetLevelOffset() const = 0;
};

// The scene's level offset, or the game's default drop height for a board set up without a level.
float GetLevelOffset(const engine::scene::Scene& scene);

}  // namespace game::board
