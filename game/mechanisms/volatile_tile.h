// The volatile tile: it carries Zimbor or tools once, and falls away as soon as its last guest starts
// to leave. A fallen tile lies far below the board, invisible and empty, for the rest of the level.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/render/particles.h"
#include "engine/time/routine.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class VolatileTile : public board::Tile {
 public:
  // Authored.
  // Seconds of the fall.
  float fallDuration = 1.0f;
  // Played when the fall starts.
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  // Played when the fall starts; may be none.
  engine::render::ParticleEmitter* fx = nullptr;

  // From the moment the fall starts.
  bool HasFallen() const { return _hasFallen; }

  bool IsEmptyTile() const override { return _hasFallen; }
  // A fallen tile takes no part in the level's hide animation.
  bool ShouldBeAnimatedOnEnd() const override { return !_hasFallen; }
  bool CanZimborEnter(bool willToolBeBelow) override;
  // The fallen state is not asked: a fallen tile is far below every level the queries look at.
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  // Fallen: the tile has left the board.
  std::int32_t GetSolverState() const override { return _hasFallen ? 1 : 0; }
  bool HasLeftBoard() const override { return _hasFallen; }

 protected:
  void OnZimborWillLeave() override;
  void OnToolWillLeave() override;

 private:
  void FallWhenLastGuestLeaves();
  engine::time::Routine Fall();

  bool _hasFallen = false;
};

}  // namespace game::mechanisms
