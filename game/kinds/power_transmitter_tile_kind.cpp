// The power transmitter: powered, it sends its colour's power through the air to the receiver. A
// wireless tile with a mast; it sounds when it receives power, and the solver and the board
// report know whether it is lit.
#include "game/kinds/kind_parts.h"
#include "game/kinds/wireless_power_look.h"
#include "game/mechanisms/power_transmitter_tile.h"

namespace game::kinds {
namespace {

using mechanisms::PowerReceiverTile;
using mechanisms::PowerTransmitterTile;

void DressTransmitter(PowerTransmitterTile& sender, const presentation::looks::BoardCells& board) {
  DressWirelessTile(sender, true, sender.powerColor == PowerReceiverTile::PowerColor::Red,
                    sender.conductorActiveColor, sender.conductorInactiveColor, sender.antenna,
                    sender.highlight, sender.conductor, board);
}

void GiveTransmitterSounds(PowerTransmitterTile& sender) {
  presentation::sounds::GiveSound(sender.sfx, presentation::sounds::SoundEffect::Transmitter);
}

void ReportTransmitter(const PowerTransmitterTile& sender, nlohmann::ordered_json& state) {
  ReportWirelessTile(sender.IsTransmitterActive(), sender.powerColor, state);
}

}  // namespace

void RegisterPowerTransmitterTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<PowerTransmitterTile>("PowerTransmitterTile");
  flow::FieldTable& transmitter = kind.fields;
  transmitter.Add("powerColor", &PowerTransmitterTile::powerColor, PowerColorNames());
  transmitter.Add("activationDuration", &PowerTransmitterTile::activationDuration).minimum = 0.0;
  transmitter.Add("deactivationDuration", &PowerTransmitterTile::deactivationDuration).minimum = 0.0;
  transmitter.Add("conductorActiveColor", &PowerTransmitterTile::conductorActiveColor);
  transmitter.Add("conductorInactiveColor", &PowerTransmitterTile::conductorInactiveColor);
  kind.look = LookOf(DressTransmitter);
  kind.sounds = SoundsOf(GiveTransmitterSounds);
  kind.report = ReportOf(ReportTransmitter);
}

}  // namespace game::kinds
