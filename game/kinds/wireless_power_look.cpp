/*
 * Puts together the look of a wireless tile and writes its part of the board report.
 * DressWirelessTile works in layers: floor column, conductor pad, antenna, glow. It writes through
 * references to the tile's own fields, so colours and parts set here stay with the tile. Meshes
 * and materials come from the scene's LookCache under string keys, and each key must name every
 * value its builder captures, or two different looks would meet under one key. The antenna and
 * glow models share one origin and one scale constant, which keeps the halo on the antenna's tip.
 */
#include "game/kinds/wireless_power_look.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "game/board/tile.h"
#include "game/presentation/looks/conductor_model.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tile_models.h"

namespace game::kinds {

using engine::render::Mesh;
using engine::scene::Object;
using namespace presentation::looks;

namespace {

// Used by both models below: it scales the whole antenna, but only the height of the halo.
constexpr float ANTENNA_SCALE = 1.25f;

// Antennas stand on the top: a transmitter's mast sends out rings, a receiver's dish catches them.
Mesh AntennaModel(bool transmitter) {
  Mesh mesh;
  const glm::vec4 foot(glm::vec3(0.55f), 1.0f);
  const glm::vec4 mast(glm::vec3(0.78f), 1.0f);
  mesh.Append(MakeRoundedDisc(0.13f, 0.06f, 0.025f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.02f, 0.0f)), foot);
  // The transmitter's mast ends inside its ball, which spans 0.415 to 0.565; the receiver's ends
  // within the dish's floor, between 0.27 and 0.31. Moving either tip means moving what covers it.
  const float mastTop = transmitter ? 0.46f : 0.3f;
  // Each point is a radius and a height. The profile starts and ends at radius 0, which closes the
  // mast at both ends.
  mesh.Append(MakeLathe({{0.0f, 0.07f},
                         {0.035f, 0.07f},
                         {0.035f, 0.07f},
                         {0.03f, mastTop},
                         {0.03f, mastTop},
                         {0.0f, mastTop}},
                        16),
              glm::mat4(1.0f), mast);
  if (transmitter) {
    // The rings, the ball and the dish are appended without a colour, unlike the grey foot and
    // mast.
    mesh.Append(MakeRing(0.09f, 0.15f, 0.024f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.24f, 0.0f)));
    mesh.Append(MakeRing(0.07f, 0.115f, 0.024f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.34f, 0.0f)));
    mesh.Append(MakeSphere(0.075f, 10, 20), At(glm::vec3(0.0f, 0.49f, 0.0f)));
  } else {
    // The profile runs up the outside to the rim at radius 0.25, then back down the inside, so the
    // dish is a closed shell, 0.04 thick at its centre.
    mesh.Append(MakeLathe({{0.0f, 0.27f},
                           {0.06f, 0.27f},
                           {0.25f, 0.44f},
                           {0.25f, 0.44f},
                           {0.235f, 0.455f},
                           {0.235f, 0.455f},
                           {0.05f, 0.31f},
                           {0.0f, 0.31f}},
                          ROUND_SEGMENTS));
    // With its lowest point at 0.325, the ball hangs just above the dish's inner floor at 0.31.
    mesh.Append(MakeSphere(0.045f, 8, 16), At(glm::vec3(0.0f, 0.37f, 0.0f)));
  }
  // Drawn a size up, so the antenna reads on a phone next to a cube a cell wide.
  Mesh scaled;
  // Scaling is about the origin, so heights grow as well: the transmitter's ball moves from 0.49
  // to 0.6125.
  scaled.Append(mesh, glm::scale(glm::mat4(1.0f), glm::vec3(ANTENNA_SCALE)));
  return scaled;
}

// A pool of light round the antenna's foot and a halo round its tip.
Mesh WirelessGlowModel(bool transmitter) {
  Mesh mesh = MakeGlowDisc(0.46f, 0.6f, ROUND_SEGMENTS);
  Mesh halo = MakeSphere(0.17f, 10, 20);
  // The low alpha keeps the halo fainter than a solid ball, so the antenna's tip shows through it.
  Tint(halo, glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
  // These are the ball heights of AntennaModel before scaling and have to follow any change there:
  // 0.49 * 1.25 = 0.6125 for a transmitter, 0.37 * 1.25 = 0.4625 for a receiver.
  mesh.Append(halo, At(glm::vec3(0.0f, (transmitter ? 0.49f : 0.37f) * ANTENNA_SCALE, 0.0f)));
  return mesh;
}

}  // namespace

const flow::EnumNames<mechanisms::PowerReceiverTile::PowerColor>& PowerColorNames() {
  using PowerColor = mechanisms::PowerReceiverTile::PowerColor;
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const flow::EnumNames<PowerColor> names{"PowerColor",
                                                 {{"Blue", PowerColor::Blue}, {"Red", PowerColor::Red}}};
  return names;
}

void ReportWirelessTile(bool lit, mechanisms::PowerTile::PowerColor color, nlohmann::ordered_json& state) {
  state["lit"] = lit;
  // The colour is written for an unlit tile too.
  state["color"] = flow::NameOf(PowerColorNames(), color);
}

void DressWirelessTile(board::Tile& tile, bool transmitter, bool red, glm::vec4& conductorActiveColor,
                       glm::vec4& conductorInactiveColor, Object*& antenna, Object*& highlight,
                       Object*& conductor, const BoardCells& board) {
  DressFloor(tile);
  // Both colours are replaced as a pair, in the tile's own fields, so whatever reads those fields
  // later sees the palette's colours.
  if (IsUnauthored(conductorActiveColor, conductorInactiveColor)) {
    conductorInactiveColor = palette::CONDUCTOR_OFF;
    conductorActiveColor = palette::POWER_ON;
  }
  Object& owner = tile.GetObject();
  LookCache& looks = LookCache::Of(tile.GetScene());
  const glm::vec3 top(0.0f, TopOf(tile.tileHeight), 0.0f);
  const int sides = ConductorSides(tile, board);
  // The pad is wider than a wire's conductor (0.36 against 0.28), hence a key prefix of its own:
  // under the wire's "conductor/" prefix the two widths would clash.
  const auto pad = looks.GetMesh("wireless-conductor/" + std::to_string(sides),
                                 [sides] { return ConductorModel(sides, 0.36f); });
  Wear(EnsurePart(conductor, owner, "Conductor", top), pad, ConductorMaterial(looks));

  // Shape depends only on the kind and material only on the colour, so two antenna meshes and two
  // materials cover all four combinations.
  const std::string kind = transmitter ? "transmitter" : "receiver";
  const std::string colour = red ? "red" : "blue";
  const auto antennaMesh =
      looks.GetMesh("antenna-" + kind, [transmitter] { return AntennaModel(transmitter); });
  const auto antennaMaterial = looks.GetMaterial("antenna-" + colour, [red] {
    return red ? MakeMaterial(palette::WIRELESS_RED_OFF, palette::WIRELESS_RED_ON, 1.0f)
               : MakeMaterial(palette::WIRELESS_BLUE_OFF, palette::WIRELESS_BLUE_ON, 1.0f);
  });
  Wear(EnsurePart(antenna, owner, "Antenna", top), antennaMesh, antennaMaterial);

  const auto glowMesh =
      looks.GetMesh("wireless-glow-" + kind, [transmitter] { return WirelessGlowModel(transmitter); });
  // The glow stands at the same top as the antenna; the halo's height is right only while both do.
  Wear(EnsurePart(highlight, owner, "Highlight", top), glowMesh,
       GlowMaterial(looks, "glow/wireless-" + colour,
                    red ? palette::WIRELESS_RED_ON : palette::WIRELESS_BLUE_ON));
}

}  // namespace game::kinds
