// The shredder: a tool laid onto it is ground down and destroyed over a few seconds, shaking and
// shrinking into the rollers, and while it grinds the shredder powers its neighbours. Zimbor never
// steps onto it; it takes one tool at a time, never a stack.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ShredderTile : public board::Tile {
 public:
  // Authored.
  float shreddingDuration = 4.0f;
  float shreddingRotationRange = 15.0f;
  float shreddingRotationFrequency = 33.0f;
  float shreddingScale = 0.8f;
  // Turn all the time, neighbours the opposite way.
  std::vector<engine::scene::Object*> rollers;
  float rollersRps = 1.0f;
  float activationDuration = 0.2f;
  float deactivationDuration = 0.1f;
  // Lit while grinding; may be none (the tile then makes a plain one).
  engine::scene::Object* lamp = nullptr;
  // The loop played while grinding.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  ShredderTile();
  ~ShredderTile() override;

  bool IsWorking() const { return _isWorking; }

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  bool CanZimborEnter(bool willToolBeBelow) override;
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  bool HasToolToGive() const override { return false; }
  std::int32_t GetSolverState() const override { return _isWorking ? 1 : 0; }
  // The tool is on its way to nothing.
  bool IsSettling() const override { return _isWorking; }

 protected:
  void OnSetup() override;
  void OnLevelStart() override;
  void OnToolEntered() override;

 private:
  engine::time::Routine TurnRollers();
  engine::time::Routine Grind(board::Tool* tool);

  std::unique_ptr<animation::ActivityShaderToggler> _activityToggler;
  bool _isWorking = false;
};

}  // namespace game::mechanisms
