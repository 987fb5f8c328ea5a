#include "game/presentation/looks/tile_models.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/board/tile_direction.h"
#include "game/mechanisms/arrow_tile.h"
#include "game/mechanisms/button_tile.h"
#include "game/mechanisms/end_tile.h"
#include "game/mechanisms/gap_tile.h"
#include "game/mechanisms/power_receiver_tile.h"
#include "game/mechanisms/power_transmitter_tile.h"
#include "game/mechanisms/start_tile.h"
#include "game/mechanisms/volatile_tile.h"
#include "game/mechanisms/wire_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tool_model.h"

namespace game::presentation::looks {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using engine::scene::Object;
using mechanisms::ArrowTile;
using mechanisms::ButtonTile;
using mechanisms::EndTile;
using mechanisms::GapTile;
using mechanisms::PowerReceiverTile;
using mechanisms::PowerTransmitterTile;
using mechanisms::StartTile;
using mechanisms::VolatileTile;
using mechanisms::WireTile;

namespace {

// A column is a little narrower than its cell: the seams between tiles keep the grid readable.
constexpr float COLUMN_WIDTH = 0.96f;
constexpr float COLUMN_ROUND = 0.08f;
constexpr int COLUMN_ARCS = 2;
constexpr int ROUND_SEGMENTS = 32;
// Parts that lie on a top float a hair above it, so the two surfaces never fight for the same pixels.
constexpr float ON_TOP = 0.004f;

const glm::vec4 WHITE(1.0f);

float TopOf(int tileHeight) {
  return static_cast<float>(tileHeight) - 0.5f;
}

glm::mat4 At(const glm::vec3& offset) {
  return glm::translate(glm::mat4(1.0f), offset);
}

// Tops take the top colour, sides the side colour darkening towards the column's foot; the rounded
// edge blends the two, which catches the light like a soft bevel.
void PaintColumn(Mesh& mesh, const glm::vec4& top, const glm::vec4& side, float bottomY, float topY) {
  Paint(mesh, [&](const glm::vec3& position, const glm::vec3& normal) {
    const float upward = glm::smoothstep(0.3f, 0.85f, normal.y);
    const float height = glm::clamp((position.y - bottomY) / std::max(topY - bottomY, 1e-3f), 0.0f, 1.0f);
    glm::vec4 shaded = side * glm::mix(palette::SIDE_FOOT_SHADE, 1.0f, height);
    shaded.a = 1.0f;
    return glm::mix(shaded, top, upward);
  });
}

// A column from the bottom of the base cell (y = -0.5) up to the top of the tile.
Mesh Column(int tileHeight, const glm::vec4& top, const glm::vec4& side,
            const glm::vec2& footprint = glm::vec2(COLUMN_WIDTH), const glm::vec2& offset = glm::vec2(0.0f),
            float round = COLUMN_ROUND) {
  const auto height = static_cast<float>(tileHeight);
  Mesh column;
  column.Append(MakeRoundedBox(glm::vec3(footprint.x, height, footprint.y), round, COLUMN_ARCS),
                At(glm::vec3(offset.x, (height - 1.0f) * 0.5f, offset.y)));
  PaintColumn(column, top, side, -0.5f, TopOf(tileHeight));
  return column;
}

std::string HeightKey(const std::string& look, int tileHeight) {
  return look + "/h" + std::to_string(tileHeight);
}

Material MakeMaterial(const glm::vec4& color, const glm::vec4& activeColor, float emission) {
  Material material;
  material.SetColor("_Color", color);
  material.SetColor("_ActiveColor", activeColor);
  material.SetFloat("_Emission", emission);
  return material;
}

// A glow adds its colour onto what is behind it and ignores the light.
std::shared_ptr<Material> GlowMaterial(const std::string& key, const glm::vec4& color) {
  return LookCache::Get().GetMaterial(key, [&color] {
    Material material;
    material.SetColor("_Color", color);
    material.SetFloat("_Additive", 1.0f);
    material.SetFloat("_Unlit", 1.0f);
    return material;
  });
}

// ---- Parts ----

MeshRenderer& EnsureRenderer(Object& object) {
  if (MeshRenderer* renderer = object.GetBehaviour<MeshRenderer>()) return *renderer;
  return object.AddBehaviour<MeshRenderer>();
}

// A renderer that already draws a mesh keeps its look.
void Wear(Object& object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
  MeshRenderer& renderer = EnsureRenderer(object);
  if (renderer.mesh) return;
  renderer.mesh = std::move(mesh);
  renderer.SetSharedMaterial(std::move(material));
}

// The part in the kind's field, else the owner's child of that name, else a new child there.
Object& EnsurePart(Object*& field, Object& owner, const std::string& name, const glm::vec3& localPosition) {
  if (!field) {
    for (engine::scene::Transform* child : owner.transform.GetChildren()) {
      if (child->GetObject().GetName() == name) {
        field = &child->GetObject();
        break;
      }
    }
  }
  if (!field) {
    Object& created = owner.GetScene().CreateObject(name, &owner.GetUnit());
    created.transform.SetParent(&owner.transform, false);
    created.transform.SetLocalPosition(localPosition);
    field = &created;
  }
  return *field;
}

// Both colours still at their white default: nobody authored them, the palette decides.
bool IsUnauthored(const glm::vec4& first, const glm::vec4& second) {
  return first == WHITE && second == WHITE;
}

// ---- Floors and the simple kinds ----

Mesh FloorColumn(int tileHeight, bool alternate) {
  return Column(tileHeight, alternate ? palette::FLOOR_TOP_ALTERNATE : palette::FLOOR_TOP,
                palette::FLOOR_SIDE);
}

bool IsAlternateCell(const Tile& tile) {
  const glm::vec3 position = tile.GetPosition();
  const auto sum = static_cast<long>(std::lround(position.x) + std::lround(position.z));
  return (sum & 1) != 0;
}

void DressFloor(Tile& tile) {
  Wear(tile.GetObject(), GetFloorMesh(tile.tileHeight, IsAlternateCell(tile)), GetBoardMaterial());
}

// A flat rounded plate lying on the top, `lift` above it.
Mesh Plate(const glm::vec2& size, float thickness, float lift, float topY, const glm::vec4& color) {
  Mesh plate;
  plate.Append(MakeRoundedBox(glm::vec3(size.x, thickness, size.y), thickness * 0.45f, 2),
               At(glm::vec3(0.0f, topY + lift - thickness * 0.5f, 0.0f)), color);
  return plate;
}

void DressStart(StartTile& tile) {
  const int height = tile.tileHeight;
  const auto mesh = LookCache::Get().GetMesh(HeightKey("start", height), [height] {
    Mesh mesh = FloorColumn(height, false);
    const float top = TopOf(height);
    mesh.Append(Plate(glm::vec2(0.66f), 0.05f, 0.014f, top, palette::START_PAD));
    mesh.Append(Plate(glm::vec2(0.42f), 0.05f, 0.02f, top, glm::mix(palette::START_PAD, WHITE, 0.45f)));
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial());
}

// A five-pointed star lying on y = 0, pointing along +z.
std::vector<glm::vec2> StarOutline(float outer, float inner) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    const float angle = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
    outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return outline;
}

void DressEnd(EndTile& tile) {
  const int height = tile.tileHeight;
  const float top = TopOf(height);
  const auto mesh = LookCache::Get().GetMesh(HeightKey("goal", height), [height, top] {
    Mesh mesh = Column(height, palette::GOAL_TOP, palette::GOAL_SIDE);
    Mesh pad = MakeRoundedDisc(0.36f, 0.05f, 0.02f, ROUND_SEGMENTS);
    mesh.Append(pad, At(glm::vec3(0.0f, top - 0.03f, 0.0f)), palette::GOAL_PAD);
    mesh.Append(MakeExtrusion(StarOutline(0.22f, 0.1f), 0.0f, 0.022f),
                At(glm::vec3(0.0f, top + 0.018f, 0.0f)), glm::mix(palette::GOAL_PAD, WHITE, 0.7f));
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial());

  // The glow rises from the top, so stretching it upwards at the level's end keeps its foot in place.
  Object& glow = EnsurePart(tile.highlightObject, tile.GetObject(), "Highlight", glm::vec3(0.0f, top, 0.0f));
  const auto glowMesh = LookCache::Get().GetMesh("goal-glow", [] {
    Mesh mesh = MakeGlowTube(0.34f, 1.1f, 0.5f, ROUND_SEGMENTS);
    mesh.Append(MakeGlowDisc(0.5f, 0.6f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.03f, 0.0f)));
    return mesh;
  });
  Wear(glow, glowMesh, GlowMaterial("glow/goal", palette::GOAL_GLOW));
}

// A hole at floor level: a thin rim round a dark pit one cell deep, so a tool fits into it, above the
// rest of the column.
Mesh GapModel(int tileHeight) {
  const float top = TopOf(tileHeight);
  const float pitBottom = top - 1.0f;
  Mesh mesh;
  if (tileHeight > 1) mesh = FloorColumn(tileHeight - 1, false);
  constexpr float OPENING = 0.9f;
  constexpr float WALL = (COLUMN_WIDTH - OPENING) * 0.5f;
  constexpr float ALONG = COLUMN_WIDTH;
  constexpr float OFFSET = (OPENING + WALL) * 0.5f;
  Mesh walls;
  const float centreY = top - 0.5f;
  for (const float sign : {-1.0f, 1.0f}) {
    walls.Append(MakeRoundedBox(glm::vec3(ALONG, 1.0f, WALL), WALL * 0.45f, 1),
                 At(glm::vec3(0.0f, centreY, sign * OFFSET)));
    walls.Append(MakeRoundedBox(glm::vec3(WALL, 1.0f, OPENING), WALL * 0.45f, 1),
                 At(glm::vec3(sign * OFFSET, centreY, 0.0f)));
  }
  Paint(walls, [&](const glm::vec3& position, const glm::vec3& normal) {
    const float depth = glm::clamp((top - position.y), 0.0f, 1.0f);
    if (normal.y > 0.5f) return palette::GAP_RIM;
    // Inner faces look into the pit: darker the deeper they go.
    const glm::vec2 inwards = -glm::vec2(position.x, position.z);
    if (glm::dot(glm::vec2(normal.x, normal.z), inwards) > 0.0f) {
      glm::vec4 pit = glm::mix(palette::GAP_PIT, palette::GAP_FLOOR, depth);
      pit.a = 1.0f;
      return pit;
    }
    glm::vec4 side = palette::FLOOR_SIDE * glm::mix(1.0f, palette::SIDE_FOOT_SHADE, depth);
    side.a = 1.0f;
    return side;
  });
  mesh.Append(walls);
  Mesh floor = MakeRoundedBox(glm::vec3(OPENING, 0.02f, OPENING), 0.009f, 1);
  mesh.Append(floor, At(glm::vec3(0.0f, pitBottom + 0.01f, 0.0f)), palette::GAP_FLOOR);
  return mesh;
}

void DressGap(GapTile& tile) {
  const int height = tile.tileHeight;
  const auto mesh = LookCache::Get().GetMesh(HeightKey("gap", height), [height] { return GapModel(height); });
  Wear(tile.GetObject(), mesh, GetBoardMaterial());
}

// Four loose blocks instead of one: a tile that looks as if it could crumble.
void DressVolatile(VolatileTile& tile) {
  const int height = tile.tileHeight;
  const auto mesh = LookCache::Get().GetMesh(HeightKey("volatile", height), [height] {
    Mesh mesh;
    constexpr float PIECE = 0.462f;
    constexpr float OFFSET = (COLUMN_WIDTH - PIECE) * 0.5f;
    for (const float x : {-OFFSET, OFFSET}) {
      for (const float z : {-OFFSET, OFFSET}) {
        mesh.Append(Column(height, palette::VOLATILE_TOP, palette::VOLATILE_SIDE, glm::vec2(PIECE),
                           glm::vec2(x, z), 0.06f));
      }
    }
    return mesh;
  });
  Wear(tile.GetObject(), mesh, GetBoardMaterial());
}

// ---- Arrows ----

Mesh ArrowShape() {
  // Pointing along the tile's own Top (+z), lying flat.
  Mesh arrow;
  arrow.Append(
      MakeExtrusion({{-0.085f, -0.3f}, {0.085f, -0.3f}, {0.085f, 0.02f}, {-0.085f, 0.02f}}, ON_TOP, 0.03f));
  arrow.Append(MakeExtrusion({{-0.23f, 0.0f}, {0.23f, 0.0f}, {0.0f, 0.32f}}, ON_TOP, 0.03f));
  return arrow;
}

void DressArrow(ArrowTile& tile) {
  DressFloor(tile);
  Object& part = EnsurePart(tile.arrowPart, tile.GetObject(), "ArrowPart",
                            glm::vec3(0.0f, TopOf(tile.tileHeight), 0.0f));
  const auto mesh = LookCache::Get().GetMesh("arrow", ArrowShape);
  const auto material = LookCache::Get().GetMaterial(
      "arrow", [] { return MakeMaterial(palette::ARROW_OFF, palette::ARROW_ON, 1.0f); });
  Wear(part, mesh, material);
}

// ---- Buttons ----

enum class CapStyle { Round, Square, Split, ToolRed, ToolBlue, ToolAny };

CapStyle StyleOf(const ButtonTile& button) {
  switch (button.buttonType) {
    case ButtonTile::ButtonType::Sticky:
      return CapStyle::Square;
    case ButtonTile::ButtonType::Toggle:
      return CapStyle::Split;
    case ButtonTile::ButtonType::Tool:
      if (button.toolColor == board::ToolColor::Red) return CapStyle::ToolRed;
      return button.toolColor == board::ToolColor::Blue ? CapStyle::ToolBlue : CapStyle::ToolAny;
    case ButtonTile::ButtonType::Regular:
      break;
  }
  return CapStyle::Round;
}

const char* StyleName(CapStyle style) {
  switch (style) {
    case CapStyle::Square:
      return "square";
    case CapStyle::Split:
      return "split";
    case CapStyle::ToolRed:
      return "tool-red";
    case CapStyle::ToolBlue:
      return "tool-blue";
    case CapStyle::ToolAny:
      return "tool-any";
    case CapStyle::Round:
      break;
  }
  return "round";
}

// Sides of a cap a shade darker than its face, so the face reads as the part that is pressed.
void ShadeCapSides(Mesh& mesh) {
  Paint(mesh, [](const glm::vec3&, const glm::vec3& normal) {
    return glm::vec4(glm::vec3(glm::mix(0.78f, 1.0f, glm::smoothstep(0.2f, 0.9f, normal.y))), 1.0f);
  });
}

// Caps lie on the top surface (their origin); they stand a little proud of it and sink when pressed.
Mesh CapModel(CapStyle style) {
  Mesh cap;
  switch (style) {
    case CapStyle::Round:
      cap.Append(MakeRoundedDisc(0.27f, 0.09f, 0.04f, ROUND_SEGMENTS), At(glm::vec3(0.0f, -0.03f, 0.0f)));
      break;
    case CapStyle::Square:
      cap.Append(MakeRoundedBox(glm::vec3(0.46f, 0.09f, 0.46f), 0.04f, 2), At(glm::vec3(0.0f, 0.015f, 0.0f)));
      break;
    case CapStyle::Split: {
      cap.Append(MakeRoundedDisc(0.27f, 0.09f, 0.04f, ROUND_SEGMENTS), At(glm::vec3(0.0f, -0.03f, 0.0f)));
      // A raised half: the side that is down flips with every press.
      std::vector<glm::vec2> half;
      for (int i = 0; i <= 16; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / 16.0f;
        half.emplace_back(0.17f * std::cos(angle), 0.02f + 0.17f * std::sin(angle));
      }
      Mesh raised = MakeExtrusion(half, 0.055f, 0.082f);
      cap.Append(raised);
      break;
    }
    case CapStyle::ToolRed:
    case CapStyle::ToolBlue:
    case CapStyle::ToolAny: {
      cap.Append(MakeRoundedBox(glm::vec3(0.74f, 0.05f, 0.74f), 0.022f, 2),
                 At(glm::vec3(0.0f, -0.005f, 0.0f)), glm::vec4(glm::vec3(0.82f), 1.0f));
      if (style != CapStyle::ToolAny) {
        const board::ToolColor color =
            style == CapStyle::ToolRed ? board::ToolColor::Red : board::ToolColor::Blue;
        cap.Append(MakeToolMark(color, 0.5f, 0.018f), At(glm::vec3(0.0f, 0.018f, 0.0f)));
      }
      return cap;
    }
  }
  ShadeCapSides(cap);
  return cap;
}

// A square frame lying on y = 0: four bars round a square hole.
Mesh SquareFrame(float inner, float outer, float height) {
  Mesh frame;
  const float bar = (outer - inner) * 0.5f;
  const float offset = (inner + bar) * 0.5f;
  for (const float sign : {-1.0f, 1.0f}) {
    frame.Append(MakeRoundedBox(glm::vec3(outer, height, bar), height * 0.4f, 1),
                 At(glm::vec3(0.0f, height * 0.5f, sign * offset)));
    frame.Append(MakeRoundedBox(glm::vec3(bar, height, inner), height * 0.4f, 1),
                 At(glm::vec3(sign * offset, height * 0.5f, 0.0f)));
  }
  return frame;
}

// The rim the cap sits in, drawn with the tile's column; a pressed cap sinks below it.
Mesh ButtonBase(int tileHeight, CapStyle style) {
  Mesh mesh = FloorColumn(tileHeight, false);
  const float top = TopOf(tileHeight);
  const glm::mat4 onTop = At(glm::vec3(0.0f, top - 0.006f, 0.0f));
  constexpr float RIM_HEIGHT = 0.022f;
  if (style == CapStyle::Round || style == CapStyle::Split) {
    mesh.Append(MakeRing(0.285f, 0.35f, RIM_HEIGHT, ROUND_SEGMENTS), onTop, palette::SOCKET);
  } else if (style == CapStyle::Square) {
    mesh.Append(SquareFrame(0.48f, 0.6f, RIM_HEIGHT), onTop, palette::SOCKET);
  } else {
    mesh.Append(SquareFrame(0.76f, 0.88f, RIM_HEIGHT), onTop, palette::SOCKET);
  }
  return mesh;
}

// The cap's colours when the level gave none: power yellow, or the tool colour for tool buttons.
void GiveDefaultCapColors(ButtonTile& button, CapStyle style) {
  if (!IsUnauthored(button.pressablePartActiveColor, button.pressablePartInactiveColor)) return;
  switch (style) {
    case CapStyle::ToolRed:
      button.pressablePartInactiveColor = palette::TOOL_RED_DIM;
      button.pressablePartActiveColor = palette::TOOL_RED_LIT;
      return;
    case CapStyle::ToolBlue:
    case CapStyle::ToolAny:
      // A tool button for any colour wears the blue look.
      button.pressablePartInactiveColor = palette::TOOL_BLUE_DIM;
      button.pressablePartActiveColor = palette::TOOL_BLUE_LIT;
      return;
    default:
      button.pressablePartInactiveColor = palette::POWER_OFF;
      button.pressablePartActiveColor = palette::POWER_ON;
  }
}

void DressButton(ButtonTile& button) {
  const CapStyle style = StyleOf(button);
  const int height = button.tileHeight;
  const std::string name = StyleName(style);
  const auto base = LookCache::Get().GetMesh(HeightKey("button-" + name, height),
                                             [height, style] { return ButtonBase(height, style); });
  Wear(button.GetObject(), base, GetBoardMaterial());

  GiveDefaultCapColors(button, style);
  Object& cap = EnsurePart(button.pressablePart, button.GetObject(), "PressablePart",
                           glm::vec3(0.0f, TopOf(height), 0.0f));
  const auto capMesh = LookCache::Get().GetMesh("cap-" + name, [style] { return CapModel(style); });
  // The first button of a look makes its shared pair from this material; the colours come from the
  // button's own fields.
  const glm::vec4 inactive = button.pressablePartInactiveColor;
  const glm::vec4 active = button.pressablePartActiveColor;
  const auto capMaterial = LookCache::Get().GetMaterial(
      "cap-" + name, [&inactive, &active] { return MakeMaterial(inactive, active, 0.85f); });
  Wear(cap, capMesh, capMaterial);
}

// ---- Conductors: wires and the wireless tiles ----

// Which local sides a conductor reaches out to: the neighbours on the same top layer that carry
// signals (wires, buttons, wireless tiles, and every machine that has a class of its own).
bool TakesPartInSignals(const Tile& tile) {
  if (dynamic_cast<const WireTile*>(&tile) || dynamic_cast<const ButtonTile*>(&tile) ||
      dynamic_cast<const PowerTransmitterTile*>(&tile) || dynamic_cast<const PowerReceiverTile*>(&tile)) {
    return true;
  }
  const std::type_info& type = typeid(tile);
  return type != typeid(Tile) && type != typeid(StartTile) && type != typeid(EndTile) &&
         type != typeid(GapTile) && type != typeid(VolatileTile) && type != typeid(ArrowTile);
}

int ConductorSides(const Tile& tile, const BoardCells& board) {
  const glm::vec3 position = tile.GetPosition();
  const int x = static_cast<int>(std::lround(position.x));
  const int z = static_cast<int>(std::lround(position.z));
  const int top = tile.GetTileLevel();
  const glm::quat rotation = tile.GetTransform().GetRotation();
  int sides = 0;
  for (const TileDirection local : TileDirectionUtils::DIRECTIONS) {
    if (!tile.activityInputDirections.Has(local) && !tile.activityOutputDirections.Has(local)) continue;
    const glm::vec3 step =
        TileDirectionUtils::GetDirectionVector(TileDirectionUtils::LocalToWorld(local, rotation));
    const Tile* neighbor =
        board.At(x + static_cast<int>(std::lround(step.x)), z + static_cast<int>(std::lround(step.z)), top);
    if (neighbor && neighbor != &tile && TakesPartInSignals(*neighbor)) sides |= 1 << static_cast<int>(local);
  }
  return sides;
}

// A node in the middle and an arm to each connected side, reaching the cell's edge so that the arms
// of neighbours meet across the seam.
Mesh ConductorModel(int sides, float nodeSize) {
  Mesh mesh;
  mesh.Append(MakeRoundedBox(glm::vec3(nodeSize, 0.05f, nodeSize), 0.02f, 2),
              At(glm::vec3(0.0f, 0.006f, 0.0f)));
  for (const TileDirection side : TileDirectionUtils::DIRECTIONS) {
    if ((sides & (1 << static_cast<int>(side))) == 0) continue;
    const glm::vec3 along = TileDirectionUtils::GetDirectionVector(side);
    const glm::vec3 size = glm::abs(along) * 0.5f + (glm::vec3(1.0f, 0.0f, 1.0f) - glm::abs(along)) * 0.15f +
                           glm::vec3(0.0f, 0.04f, 0.0f);
    mesh.Append(MakeRoundedBox(size, 0.015f, 1), At(along * 0.25f));
  }
  return mesh;
}

std::shared_ptr<Material> ConductorMaterial() {
  return LookCache::Get().GetMaterial(
      "conductor", [] { return MakeMaterial(palette::CONDUCTOR_OFF, palette::POWER_ON, 1.0f); });
}

void DressWire(WireTile& wire, const BoardCells& board) {
  DressFloor(wire);
  if (IsUnauthored(wire.activeColor, wire.inactiveColor)) {
    wire.inactiveColor = palette::CONDUCTOR_OFF;
    wire.activeColor = palette::POWER_ON;
  }
  Object& part = EnsurePart(wire.conductor, wire.GetObject(), "Conductor",
                            glm::vec3(0.0f, TopOf(wire.tileHeight), 0.0f));
  const int sides = ConductorSides(wire, board);
  const auto mesh = LookCache::Get().GetMesh("conductor/" + std::to_string(sides),
                                             [sides] { return ConductorModel(sides, 0.28f); });
  Wear(part, mesh, ConductorMaterial());
}

constexpr float ANTENNA_SCALE = 1.25f;

// Antennas stand on the top: a transmitter's mast sends out rings, a receiver's dish catches them.
Mesh AntennaModel(bool transmitter) {
  Mesh mesh;
  const glm::vec4 foot(glm::vec3(0.55f), 1.0f);
  const glm::vec4 mast(glm::vec3(0.78f), 1.0f);
  mesh.Append(MakeRoundedDisc(0.13f, 0.06f, 0.025f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.02f, 0.0f)), foot);
  const float mastTop = transmitter ? 0.46f : 0.3f;
  mesh.Append(MakeLathe({{0.0f, 0.07f},
                         {0.035f, 0.07f},
                         {0.035f, 0.07f},
                         {0.03f, mastTop},
                         {0.03f, mastTop},
                         {0.0f, mastTop}},
                        16),
              glm::mat4(1.0f), mast);
  if (transmitter) {
    mesh.Append(MakeRing(0.09f, 0.15f, 0.024f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.24f, 0.0f)));
    mesh.Append(MakeRing(0.07f, 0.115f, 0.024f, ROUND_SEGMENTS), At(glm::vec3(0.0f, 0.34f, 0.0f)));
    mesh.Append(MakeSphere(0.075f, 10, 20), At(glm::vec3(0.0f, 0.49f, 0.0f)));
  } else {
    mesh.Append(MakeLathe({{0.0f, 0.27f},
                           {0.06f, 0.27f},
                           {0.25f, 0.44f},
                           {0.25f, 0.44f},
                           {0.235f, 0.455f},
                           {0.235f, 0.455f},
                           {0.05f, 0.31f},
                           {0.0f, 0.31f}},
                          ROUND_SEGMENTS));
    mesh.Append(MakeSphere(0.045f, 8, 16), At(glm::vec3(0.0f, 0.37f, 0.0f)));
  }
  // Drawn a size up, so the antenna reads on a phone next to a cube a cell wide.
  Mesh scaled;
  scaled.Append(mesh, glm::scale(glm::mat4(1.0f), glm::vec3(ANTENNA_SCALE)));
  return scaled;
}

// A pool of light round the antenna's foot and a halo round its tip.
Mesh WirelessGlowModel(bool transmitter) {
  Mesh mesh = MakeGlowDisc(0.46f, 0.6f, ROUND_SEGMENTS);
  Mesh halo = MakeSphere(0.17f, 10, 20);
  Tint(halo, glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
  mesh.Append(halo, At(glm::vec3(0.0f, (transmitter ? 0.49f : 0.37f) * ANTENNA_SCALE, 0.0f)));
  return mesh;
}

void DressWirelessTile(Tile& tile, bool transmitter, bool red, glm::vec4& conductorActiveColor,
                       glm::vec4& conductorInactiveColor, Object*& antenna, Object*& highlight,
                       Object*& conductor, const BoardCells& board) {
  DressFloor(tile);
  if (IsUnauthored(conductorActiveColor, conductorInactiveColor)) {
    conductorInactiveColor = palette::CONDUCTOR_OFF;
    conductorActiveColor = palette::POWER_ON;
  }
  Object& owner = tile.GetObject();
  const glm::vec3 top(0.0f, TopOf(tile.tileHeight), 0.0f);
  const int sides = ConductorSides(tile, board);
  const auto pad = LookCache::Get().GetMesh("wireless-conductor/" + std::to_string(sides),
                                            [sides] { return ConductorModel(sides, 0.36f); });
  Wear(EnsurePart(conductor, owner, "Conductor", top), pad, ConductorMaterial());

  const std::string kind = transmitter ? "transmitter" : "receiver";
  const std::string colour = red ? "red" : "blue";
  const auto antennaMesh =
      LookCache::Get().GetMesh("antenna-" + kind, [transmitter] { return AntennaModel(transmitter); });
  const auto antennaMaterial = LookCache::Get().GetMaterial("antenna-" + colour, [red] {
    return red ? MakeMaterial(palette::WIRELESS_RED_OFF, palette::WIRELESS_RED_ON, 1.0f)
               : MakeMaterial(palette::WIRELESS_BLUE_OFF, palette::WIRELESS_BLUE_ON, 1.0f);
  });
  Wear(EnsurePart(antenna, owner, "Antenna", top), antennaMesh, antennaMaterial);

  const auto glowMesh = LookCache::Get().GetMesh("wireless-glow-" + kind,
                                                 [transmitter] { return WirelessGlowModel(transmitter); });
  Wear(EnsurePart(highlight, owner, "Highlight", top), glowMesh,
       GlowMaterial("glow/wireless-" + colour, red ? palette::WIRELESS_RED_ON : palette::WIRELESS_BLUE_ON));
}

}  // namespace

// ---- Public ----

BoardCells::BoardCells(const std::vector<Tile*>& tiles) {
  for (Tile* tile : tiles) {
    const glm::vec3 position = tile->GetPosition();
    _byTop.try_emplace({static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z)),
                        tile->GetTileLevel()},
                       tile);
  }
}

Tile* BoardCells::At(int x, int z, int topLevel) const {
  const auto found = _byTop.find({x, z, topLevel});
  return found == _byTop.end() ? nullptr : found->second;
}

std::shared_ptr<const Mesh> GetFloorMesh(int tileHeight, bool alternate) {
  return LookCache::Get().GetMesh(HeightKey(alternate ? "floor-b" : "floor-a", tileHeight),
                                  [tileHeight, alternate] { return FloorColumn(tileHeight, alternate); });
}

std::shared_ptr<Material> GetBoardMaterial() {
  return LookCache::Get().GetMaterial("board", [] {
    Material material = MakeMaterial(WHITE, WHITE, 0.0f);
    material.SetFloat("_Rim", 0.05f);
    return material;
  });
}

void DressTile(Tile& tile, const BoardCells& board) {
  if (auto* button = dynamic_cast<ButtonTile*>(&tile)) return DressButton(*button);
  if (auto* wire = dynamic_cast<WireTile*>(&tile)) return DressWire(*wire, board);
  if (auto* sender = dynamic_cast<PowerTransmitterTile*>(&tile)) {
    return DressWirelessTile(tile, true, sender->powerColor == PowerReceiverTile::PowerColor::Red,
                             sender->conductorActiveColor, sender->conductorInactiveColor, sender->antenna,
                             sender->highlight, sender->conductor, board);
  }
  if (auto* receiver = dynamic_cast<PowerReceiverTile*>(&tile)) {
    return DressWirelessTile(tile, false, receiver->powerColor == PowerReceiverTile::PowerColor::Red,
                             receiver->conductorActiveColor, receiver->conductorInactiveColor,
                             receiver->antenna, receiver->highlight, receiver->conductor, board);
  }
  if (auto* end = dynamic_cast<EndTile*>(&tile)) return DressEnd(*end);
  if (auto* start = dynamic_cast<StartTile*>(&tile)) return DressStart(*start);
  if (auto* gap = dynamic_cast<GapTile*>(&tile)) return DressGap(*gap);
  if (auto* crumbling = dynamic_cast<VolatileTile*>(&tile)) return DressVolatile(*crumbling);
  if (auto* arrow = dynamic_cast<ArrowTile*>(&tile)) return DressArrow(*arrow);
  // Floors, and the kinds that have no model of their own yet.
  DressFloor(tile);
}

}  // namespace game::presentation::looks
