#include "game/mechanisms/power_receiver_tile.h"

#include <algorithm>

#include "engine/scene/unit.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/wire_tile.h"

namespace game::mechanisms {

PowerReceiverTile::PowerReceiverTile() = default;

PowerReceiverTile::~PowerReceiverTile() = default;

board::Tile::SupportedActivity PowerReceiverTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, board::TileDirection /*tileDirection*/) {
  // A source only: its power comes through the air.
  return SupportedActivity::Output;
}

bool PowerReceiverTile::IsSettling() const {
  const bool powered = !_transmitters.empty() &&
                       std::all_of(_transmitters.begin(), _transmitters.end(),
                                   [](const PowerTransmitterTile* t) { return t->IsTransmitterActive(); });
  return IsReceiverActive() != powered;
}

std::vector<board::Tile*> PowerReceiverTile::GetRemotePowerSources() const {
  return {_transmitters.begin(), _transmitters.end()};
}

void PowerReceiverTile::OnSetup() {
  SetupParts();
  // Dark at the start; once shown, the glow only fades.
  ShowHighlightAt(0.0f);
  highlight->SetActive(false);
  SetupTogglers([this](bool isFirstActive) {
    // Never permanent: the transmitters can always go dark again.
    if (isFirstActive) {
      DeactivateOutputs();
    } else {
      ActivateOutputs(false);
    }
  });
  RegisterTransmitters();
}

void PowerReceiverTile::RegisterTransmitters() {
  _transmitters.clear();
  // The transmitters of this level only (while levels switch, another one may be loaded next to it),
  // found in the unit itself, which set-up may reach before the unit counts as loaded.
  for (const auto& object : GetObject().GetUnit().GetObjects()) {
    for (PowerTransmitterTile* transmitter : object->GetBehaviours<PowerTransmitterTile>()) {
      if (transmitter->powerColor != powerColor) continue;
      transmitter->SetReceiver(this);
      _transmitters.push_back(transmitter);
    }
  }
}

void PowerReceiverTile::OnTransmitterActivatyChanged() {
  const bool allActive = std::all_of(_transmitters.begin(), _transmitters.end(),
                                     [](const PowerTransmitterTile* t) { return t->IsTransmitterActive(); });
  const bool wasAnimating = IsAntennaMoving();
  SetLit(allActive);
  if (!wasAnimating && allActive && IsAntennaMoving()) PlayWireSfx(sfx);
}

}  // namespace game::mechanisms
