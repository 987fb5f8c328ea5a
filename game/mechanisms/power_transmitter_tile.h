// The sending end of wireless power: a tile that only consumes activity. While powered its antenna and
// conductor light up and a glow fades in; every time one of its animations ends it tells the receiver
// of its power colour, which powers its own outputs once all its transmitters rest lit.
#pragma once

#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_tile.h"

namespace game::mechanisms {

class PowerTransmitterTile : public PowerTile {
 public:
  PowerTransmitterTile();
  ~PowerTransmitterTile() override;

  // The receiver of its colour registers itself here at its set-up.
  void SetReceiver(PowerReceiverTile* receiver) { _receiver = receiver; }
  PowerReceiverTile* GetReceiver() const { return _receiver; }
  // The antenna rests in the lit state, not animating.
  bool IsTransmitterActive() const { return IsLitAndResting(); }

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  // Lit; settling while the antenna does not yet show what its activity says.
  std::int32_t GetSolverState() const override { return IsTransmitterActive() ? 1 : 0; }
  bool IsSettling() const override { return IsTransmitterActive() != IsActive(); }

 protected:
  void OnSetup() override;
  void OnTileActivityChanged(bool isActive, bool isPermanentlyActive, bool wasActive) override;

 private:
  PowerReceiverTile* _receiver = nullptr;
};

}  // namespace game::mechanisms
