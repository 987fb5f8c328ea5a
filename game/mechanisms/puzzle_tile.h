// The puzzle tile: a stack of parts that crumbles one part at a time. Each time its last guest starts
// to leave, the top part drops away into the depth; once the last part has gone the tile is an empty
// pit Zimbor cannot enter (a tool still may be laid into it). Touching puzzle tiles form a group
// around a puzzle transmitter, which lights up once the whole group has crumbled.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class PuzzleTransmitterTile;

class PuzzleTile : public board::Tile {
 public:
  // How tall one part is: the parts are the top of the tile's column.
  static constexpr float PART_HEIGHT = 0.11f;

  // Authored.
  float fallDuration = 1.0f;
  // The visible parts, the last one on top; each departure drops the last of the list.
  std::vector<engine::scene::Object*> parts;
  // How many parts a tile of a level file has: its parts are made at set-up when none was given.
  int32_t partsCount = 1;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.2f;
  // Lit while parts remain; may be none (the tile then makes a plain one).
  engine::scene::Object* core = nullptr;
  // Played when a part starts to fall.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  PuzzleTile();
  ~PuzzleTile() override;

  void SetTransmitter(PuzzleTransmitterTile* transmitter) { _transmitter = transmitter; }
  PuzzleTransmitterTile* GetTransmitter() const { return _transmitter; }
  int GetPartsLeft() const { return static_cast<int>(parts.size()); }

  bool IsEmptyTile() const override { return parts.empty(); }
  // Parts on their way down keep falling while the level hides.
  bool ShouldBeStopped() const override { return false; }
  bool CanZimborEnter(bool willToolBeBelow) override;
  // The parts do not matter: a tool may be laid into an emptied tile.
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  // The parts left decide where Zimbor may still go.
  std::int32_t GetSolverState() const override { return GetPartsLeft(); }

 protected:
  void OnPreSetup() override;
  void OnSetup() override;
  void OnZimborWillLeave() override;
  void OnToolWillLeave() override;

 private:
  void DropPart();
  engine::time::Routine Fall(engine::scene::Object* part);

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  PuzzleTransmitterTile* _transmitter = nullptr;
};

}  // namespace game::mechanisms
