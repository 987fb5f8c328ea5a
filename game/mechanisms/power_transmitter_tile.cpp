#include "game/mechanisms/power_transmitter_tile.h"

#include "game/mechanisms/wire_tile.h"

namespace game::mechanisms {

PowerTransmitterTile::PowerTransmitterTile() = default;

PowerTransmitterTile::~PowerTransmitterTile() = default;

board::Tile::SupportedActivity PowerTransmitterTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, board::TileDirection /*tileDirection*/) {
  // A consumer only: it never powers its neighbours.
  return SupportedActivity::Input;
}

void PowerTransmitterTile::OnSetup() {
  SetupParts();
  SetupTogglers([this](bool isFirstActive) {
    if (isFirstActive && highlight) highlight->SetActive(false);
    // The receiver looks again whenever a transmitter has settled.
    if (_receiver) _receiver->OnTransmitterActivatyChanged();
  });
}

void PowerTransmitterTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/,
                                                 bool wasActive) {
  SetLit(isActive);
  if (!wasActive && isActive) PlayWireSfx(sfx);
}

}  // namespace game::mechanisms
