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

bool PowerTransmitterTile::IsTransmitterActive() const {
  return _activityToggler && !_activityToggler->IsTogglingState() && _activityToggler->IsSecondActive();
}

void PowerTransmitterTile::OnSetup() {
  EnsurePowerTileParts(GetObject(), tileHeight, antenna, highlight, conductor);
  _highlight = SetupPowerHighlight(*highlight);
  _activityToggler =
      CreateAntennaToggler(GetObject(), *antenna, activationDuration, deactivationDuration, ACTIVENESS);
  _activityToggler->SetOnStarted([this](bool isActivatingFirst) {
    if (!isActivatingFirst && highlight) highlight->SetActive(true);
  });
  _activityToggler->SetOnUpdate(
      [this](float progress, bool /*isActivatingFirst*/) { UpdatePowerHighlight(_highlight, progress); });
  _activityToggler->SetOnFinished([this](bool isFirstActive) {
    if (isFirstActive && highlight) highlight->SetActive(false);
    // The receiver looks again whenever a transmitter has settled.
    if (_receiver) _receiver->OnTransmitterActivatyChanged();
  });
  _activityToggler->SetInitialState(true);
  _conductorActivityToggler =
      CreatePowerConductorToggler(GetObject(), *conductor, activationDuration, deactivationDuration,
                                  conductorActiveColor, conductorInactiveColor, ACTIVENESS);
  _conductorActivityToggler->SetInitialState(true);
}

void PowerTransmitterTile::OnTileActivityChanged(bool isActive, bool /*isPermanentlyActive*/,
                                                 bool wasActive) {
  if (_activityToggler) _activityToggler->SetState(!isActive);
  if (_conductorActivityToggler) _conductorActivityToggler->SetState(!isActive);
  if (!wasActive && isActive) WireTile::PlayWireSfx(sfx);
}

}  // namespace game::mechanisms
