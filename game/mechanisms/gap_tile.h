// The gap: a hole at floor level that Zimbor cannot cross until a tool has been dropped into it. The
// tool sinks one layer and becomes the gap's floor for the rest of the level; from then on the gap is
// an ordinary tile that moves the tool along with it when the level is hidden.
#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/particles.h"
#include "engine/time/routine.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class GapTile : public board::Tile {
 public:
  // Authored.
  // Seconds the tool takes to sink into the gap.
  float fillDuration = 0.5f;
  // Played when filling starts.
  std::shared_ptr<const engine::audio::AudioClip> sfx;
  // An effect shown while the gap is open, stopped when filling starts; may be none.
  engine::render::ParticleEmitter* fx = nullptr;

  // Filled: a tool is its floor (also while that tool is still sinking).
  bool IsFilled() const { return _fillerTool != nullptr; }
  bool IsFilling() const { return _isWorking; }
  board::Tool* GetFillerTool() const { return _fillerTool; }

  void SetPosition(const glm::vec3& position) override;
  // Empty while open, except while it takes the tool from Zimbor (so that Zimbor may let go of it).
  bool IsEmptyTile() const override;
  // Conveyors and pushers may pass tools onto an open gap.
  bool IsTileEmptyForGuestTransfer() const override { return false; }
  bool CanZimborMove() const override;
  // While open only Zimbor standing on its tool may arrive: the tool then drops into the gap.
  bool CanZimborEnter(bool willToolBeBelow) override;
  // A rolling pair never passes over an open gap.
  bool CanZimborJumpOver() const override;
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  bool HasToolToGive() const override;
  // Filled, and still swallowing its tool (settling until the tool is down).
  std::int32_t GetSolverState() const override { return (IsFilled() ? 1 : 0) | (IsFilling() ? 2 : 0); }
  bool IsSettling() const override { return IsFilling(); }

 protected:
  void OnToolEntered() override;
  void OnLevelUnload() override;

 private:
  engine::time::Routine Fill();

  bool _isWorking = false;
  bool _isTakingTool = false;
  board::Tool* _fillerTool = nullptr;
  // Filler tool position minus tile position, taken when the level unloads.
  std::optional<glm::vec3> _fillerToolOffset;
};

}  // namespace game::mechanisms
