// The button: pressed by Zimbor or a tool, it powers its outputs (regular, sticky, toggle or tool
// button). A cap in a rim on a floor column, the cap's shape telling the type; it sounds when pressed
// and released, and the solver and the board report know whether it is pressed and holding its tool.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/board/tool.h"
#include "game/kinds/kind_parts.h"
#include "game/mechanisms/button_tile.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tool_model.h"

namespace game::kinds {
namespace {

using engine::render::Mesh;
using engine::scene::Object;
using mechanisms::ButtonTile;
using namespace presentation::looks;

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

void DressButton(ButtonTile& button, const BoardCells&) {
  LookCache& looks = LookCache::Of(button.GetScene());
  const CapStyle style = StyleOf(button);
  const int height = button.tileHeight;
  const std::string name = StyleName(style);
  const auto base = looks.GetMesh(HeightKey("button-" + name, height),
                                  [height, style] { return ButtonBase(height, style); });
  Wear(button.GetObject(), base, GetBoardMaterial(looks));

  GiveDefaultCapColors(button, style);
  Object& cap = EnsurePart(button.pressablePart, button.GetObject(), "PressablePart",
                           glm::vec3(0.0f, TopOf(height), 0.0f));
  const auto capMesh = looks.GetMesh("cap-" + name, [style] { return CapModel(style); });
  // The first button of a look makes its shared pair from this material; the colours come from the
  // button's own fields.
  const glm::vec4 inactive = button.pressablePartInactiveColor;
  const glm::vec4 active = button.pressablePartActiveColor;
  const auto capMaterial = looks.GetMaterial(
      "cap-" + name, [&inactive, &active] { return MakeMaterial(inactive, active, 0.85f); });
  Wear(cap, capMesh, capMaterial);
}

void ReportButton(const ButtonTile& button, nlohmann::ordered_json& state) {
  state["pressed"] = button.IsPressed();
  state["toolAbsorbed"] = button.IsToolAbsorbed();
}

void GiveButtonSounds(ButtonTile& button) {
  using presentation::sounds::GiveSound, presentation::sounds::SoundEffect;
  GiveSound(button.activatedSfx, SoundEffect::ButtonOn);
  GiveSound(button.deactivatedSfx, SoundEffect::ButtonOff);
}

}  // namespace

void RegisterButtonTileKind(flow::TileKindRegistry& registry) {
  const flow::EnumNames<ButtonTile::ButtonType> buttonTypes{"ButtonType",
                                                            {{"Regular", ButtonTile::ButtonType::Regular},
                                                             {"Sticky", ButtonTile::ButtonType::Sticky},
                                                             {"Toggle", ButtonTile::ButtonType::Toggle},
                                                             {"Tool", ButtonTile::ButtonType::Tool}}};
  flow::TileKind& kind = registry.Add<ButtonTile>("ButtonTile");
  flow::FieldTable& button = kind.fields;
  button.Add("buttonType", &ButtonTile::buttonType, buttonTypes);
  button.Add("requiresSpecificTool", &ButtonTile::requiresSpecificTool);
  button.Add("activateWiresOnly", &ButtonTile::activateWiresOnly);
  button.Add("toggleActiveOnStart", &ButtonTile::toggleActiveOnStart);
  button.Add("absorptionDepth", &ButtonTile::absorptionDepth);
  button.Add("absorptionDuration", &ButtonTile::absorptionDuration).minimum = 0.0;
  button.Add("toolColor", &ButtonTile::toolColor, flow::ToolColorNames());
  button.Add("pressablePartPressDuration", &ButtonTile::pressablePartPressDuration).minimum = 0.0;
  button.Add("pressablePartPressDepth", &ButtonTile::pressablePartPressDepth);
  button.Add("pressablePartActiveColor", &ButtonTile::pressablePartActiveColor);
  button.Add("pressablePartInactiveColor", &ButtonTile::pressablePartInactiveColor);
  button.Add("propagateColorToWires", &ButtonTile::propagateColorToWires);
  kind.look = LookOf(DressButton);
  kind.sounds = SoundsOf(GiveButtonSounds);
  kind.report = ReportOf(ReportButton);
}

}  // namespace game::kinds
