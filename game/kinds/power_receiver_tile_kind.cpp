// The power receiver: lit while every transmitter of its colour is, it powers its outputs. A wireless
// tile with a dish; it sounds when it starts to light up, and the solver and the board report know
// whether it is lit.
#include "game/kinds/kind_parts.h"
#include "game/kinds/wireless_power_look.h"
#include "game/mechanisms/power_receiver_tile.h"

namespace game::kinds {
namespace {

using mechanisms::PowerReceiverTile;

void DressReceiver(PowerReceiverTile& receiver, const presentation::looks::BoardCells& board) {
  DressWirelessTile(receiver, false, receiver.powerColor == PowerReceiverTile::PowerColor::Red,
                    receiver.conductorActiveColor, receiver.conductorInactiveColor, receiver.antenna,
                    receiver.highlight, receiver.conductor, board);
}

void GiveReceiverSounds(PowerReceiverTile& receiver) {
  presentation::sounds::GiveSound(receiver.sfx, presentation::sounds::SoundEffect::Receiver);
}

void ReportReceiver(const PowerReceiverTile& receiver, nlohmann::ordered_json& state) {
  ReportWirelessTile(receiver.IsReceiverActive(), receiver.powerColor, state);
}

}  // namespace

void RegisterPowerReceiverTileKind(flow::TileKindRegistry& registry) {
  flow::TileKind& kind = registry.Add<PowerReceiverTile>("PowerReceiverTile");
  flow::FieldTable& receiver = kind.fields;
  receiver.Add("powerColor", &PowerReceiverTile::powerColor, PowerColorNames());
  receiver.Add("activationDuration", &PowerReceiverTile::activationDuration).minimum = 0.0;
  receiver.Add("deactivationDuration", &PowerReceiverTile::deactivationDuration).minimum = 0.0;
  receiver.Add("conductorActiveColor", &PowerReceiverTile::conductorActiveColor);
  receiver.Add("conductorInactiveColor", &PowerReceiverTile::conductorInactiveColor);
  kind.look = LookOf(DressReceiver);
  kind.sounds = SoundsOf(GiveReceiverSounds);
  kind.report = ReportOf(ReportReceiver);
}

}  // namespace game::kinds
