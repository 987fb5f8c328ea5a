// The arrow tile, a tutorial aid: its arrow lights up while Zimbor's move count lies in the tile's
// range, pointing the way to roll next. It counts Zimbor's own rolls; a roll that does not follow a
// lit arrow switches every arrow of the level off for good.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"
#include "game/board/zimbor_movement_observer.h"

namespace game::mechanisms {

class ArrowTile : public board::Tile, public board::IZimborMovementObserver {
 public:
  // The local side the arrow shape points to.
  static constexpr board::TileDirection ARROW_DIRECTION = board::TileDirection::Top;

  // Authored.
  // First and last move count at which this arrow is lit.
  int arrowMinIndex = 0;
  int arrowMaxIndex = 0;
  // The arrow shape that lights up; made at set-up when none was given.
  engine::scene::Object* arrowPart = nullptr;
  // Seconds to light up or go dark.
  float arrowAnimationDuration = 0.3f;
  // Played when the arrow lights up.
  std::shared_ptr<const engine::audio::AudioClip> activatedSfx;
  // Zimbor's rolls counted since the level started.
  int movesCount = 0;

  void OnDestroy() override;
  void OnZimborMoved(board::TileDirection moveDirection) override;

  // Lit, or on its way to being lit.
  bool IsLit() const { return _arrowPartToggler && _arrowPartToggler->IsSecondActive(); }
  bool IsEnabled() const { return _isEnabled; }
  // The world direction the arrow points to.
  board::TileDirection GetArrowDirection() const { return _arrowDirection; }

  // Enabled, lit, and the move count up to the end of the range (past it, the count can only grow).
  std::int32_t GetSolverState() const override;
  // An arrow only lights the way.
  bool IsSolverStateCosmetic() const override { return true; }

 protected:
  void OnSetup() override;
  void OnLevelStart() override;

 private:
  bool IsLitAtMove(int moveCount) const { return arrowMinIndex <= moveCount && moveCount <= arrowMaxIndex; }
  // Every arrow of the level goes dark and never lights again.
  void DisableArrows();
  void SwitchOff();

  board::TileDirection _arrowDirection = ARROW_DIRECTION;
  std::unique_ptr<animation::ActivityShaderToggler> _arrowPartToggler;
  bool _isEnabled = true;
  bool _isObservingZimbor = false;
};

}  // namespace game::mechanisms
