// The puzzle transmitter: the heart of a group of touching puzzle tiles. It counts the tiles of its
// group that still have parts; when the last one has crumbled it lights up and, once lit, powers its
// outputs for good.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class PuzzleTransmitterTile : public board::Tile {
 public:
  // Authored.
  // The part whose look shows whether the transmitter is lit; made at set-up when none was given.
  engine::scene::Object* conductor = nullptr;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // Played when it lights up, on the wire channel.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  PuzzleTransmitterTile();
  ~PuzzleTransmitterTile() override;

  // One tile of the group has lost its last part.
  void OnPuzzleDeactivated();
  int GetActivePuzzlesCount() const { return _activePuzzles; }
  int GetGroupSize() const { return _groupSize; }
  // Lit, or on its way to light up.
  bool IsLit() const { return _activityToggler && _activityToggler->IsSecondActive(); }

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  std::int32_t GetSolverState() const override { return IsLit() ? 1 : 0; }
  // Lit but not yet powering: the outputs follow once the light has settled.
  bool IsSettling() const override { return _activityToggler && _activityToggler->IsTogglingState(); }

 protected:
  void OnSetup() override;

 private:
  // Depth first through touching puzzle tiles, from this transmitter outwards.
  void RegisterGroup();

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  int _activePuzzles = 0;
  int _groupSize = 0;
};

}  // namespace game::mechanisms
