// The receiving end of wireless power: a tile that becomes a source once every transmitter of its power
// colour in the level rests lit, and stops being one as soon as one of them has gone dark. Its antenna
// and conductor light up meanwhile and a glow fades in.
#pragma once

#include <vector>

#include "game/mechanisms/power_tile.h"

namespace game::mechanisms {

class PowerTransmitterTile;

class PowerReceiverTile : public PowerTile {
 public:
  PowerReceiverTile();
  ~PowerReceiverTile() override;

  // Called by a transmitter of its colour whenever one of its animations has finished.
  void OnTransmitterActivatyChanged();
  const std::vector<PowerTransmitterTile*>& GetTransmitters() const { return _transmitters; }
  // Its transmitters power it over the air.
  std::vector<Tile*> GetRemotePowerSources() const override;
  // Lit and resting (its outputs are powered).
  bool IsReceiverActive() const { return IsLitAndResting(); }

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  // Lit; settling while the antenna does not yet show whether every transmitter of its colour is lit.
  std::int32_t GetSolverState() const override { return IsReceiverActive() ? 1 : 0; }
  bool IsSettling() const override;

 protected:
  void OnSetup() override;

 private:
  void RegisterTransmitters();

  std::vector<PowerTransmitterTile*> _transmitters;
};

}  // namespace game::mechanisms
