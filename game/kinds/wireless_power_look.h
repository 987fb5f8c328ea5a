// What the power transmitter and receiver share in their kinds: the names of the power colours, and
// the look of a wireless tile (a conductor pad on a floor column, an antenna in the power's colour,
// a glow round it). A transmitter's mast sends out rings, a receiver's dish catches them. Both report
// whether they are lit, and in which colour.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/flow/field_table.h"
#include "game/mechanisms/power_receiver_tile.h"

namespace engine::scene {
class Object;
}

namespace game::presentation::looks {
class BoardCells;
}

namespace game::kinds {

const flow::EnumNames<mechanisms::PowerReceiverTile::PowerColor>& PowerColorNames();

// A wireless tile's state for the board report: "lit" (powered and at rest) and its "color".
void ReportWirelessTile(bool lit, mechanisms::PowerTile::PowerColor color, nlohmann::ordered_json& state);

// Gives a wireless tile its look; the colours and parts are the kind's own fields.
void DressWirelessTile(board::Tile& tile, bool transmitter, bool red, glm::vec4& conductorActiveColor,
                       glm::vec4& conductorInactiveColor, engine::scene::Object*& antenna,
                       engine::scene::Object*& highlight, engine::scene::Object*& conductor,
                       const presentation::looks::BoardCells& board);

}  // namespace game::kinds
