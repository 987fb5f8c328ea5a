/*
 * Builds a tool block's mesh and material and puts them on the tool's object. Dressing finds or
 * adds a renderer, then asks the look cache for both under a key made from the colour, handing
 * over the builders as well. The mesh joins a rounded box with six turned copies of one mark;
 * vertex colours hold the difference in brightness, the material holds the tint.
 */
#include "game/presentation/looks/tool_model.h"

#include <array>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/board/tool.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"

namespace game::presentation::looks {

using board::ToolColor;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;

namespace {

constexpr float TOOL_ROUND = 0.14f;
// The marks are lighter than the block's colour and the body a shade darker, so the marks stand out in
// both looks (vertex colours above one brighten the material's colour).
constexpr float BODY_SHADE = 0.8f;
constexpr float MARK_LIGHT = 1.25f;

const char* ColorName(ToolColor color) {
  switch (color) {
    case ToolColor::Red:
      return "red";
    case ToolColor::Blue:
      return "blue";
    case ToolColor::Any:
      break;
  }
  return "any";
}

Mesh ToolModel(ToolColor color) {
  Mesh mesh;
  mesh.Append(MakeRoundedBox(glm::vec3(TOOL_SIZE), TOOL_ROUND, 3), glm::mat4(1.0f),
              glm::vec4(glm::vec3(BODY_SHADE), 1.0f));
  // One mark per face: the top one turned onto each of the six faces.
  const Mesh mark = MakeToolMark(color, 0.46f, 0.03f);
  const float half = TOOL_SIZE * 0.5f;
  // Sinks the mark slightly into the block: its base sits at 0.44 - 0.01 = 0.43 and its top at
  // 0.46, so it stands 0.02 proud and its base does not share a plane with the face.
  const glm::mat4 lift = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, half - 0.01f, 0.0f));
  // The turns carry +y, in order, to +y, -y, +z, -z, -x and +x.
  const std::array<glm::mat4, 6> faces = {
      glm::mat4(1.0f),
      glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(1, 0, 0)),
      glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)),
      glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(1, 0, 0)),
      glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)),
      glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(0, 0, 1)),
  };
  // The lift has to apply first, while the mark still faces up; the turn then swings it out to its
  // face. With the factors swapped, all six marks would shift along +y.
  for (const glm::mat4& face : faces) mesh.Append(mark, face * lift, glm::vec4(glm::vec3(MARK_LIGHT), 1.0f));
  return mesh;
}

}  // namespace

Mesh MakeToolMark(ToolColor color, float size, float height) {
  const float half = size * 0.5f;
  switch (color) {
    case ToolColor::Red:
      return MakeRing(half * 0.6f, half, height, 32);
    case ToolColor::Blue: {
      const float bar = size * 0.2f;
      Mesh cross = MakeExtrusion(
          {{-half, -bar * 0.5f}, {half, -bar * 0.5f}, {half, bar * 0.5f}, {-half, bar * 0.5f}}, 0.0f, height);
      cross.Append(
          MakeExtrusion({{-bar * 0.5f, -half}, {bar * 0.5f, -half}, {bar * 0.5f, half}, {-bar * 0.5f, half}},
                        0.0f, height));
      return cross;
    }
    case ToolColor::Any:
      break;
  }
  // With nothing to append, an Any block keeps six plain faces.
  return Mesh();
}

std::shared_ptr<const Mesh> GetToolMesh(LookCache& looks, ToolColor color) {
  // The key carries the colour, the one input the builder uses; a further input would have to join
  // the key too.
  return looks.GetMesh(std::string("tool-") + ColorName(color), [color] { return ToolModel(color); });
}

std::shared_ptr<Material> GetToolMaterial(LookCache& looks, ToolColor color) {
  return looks.GetMaterial(std::string("tool-") + ColorName(color), [color] {
    Material material;
    // Any counts as red here: it gets the red tints under its own key, and the missing mark tells
    // it apart.
    const bool red = color != ToolColor::Blue;
    material.SetColor("_Color", red ? palette::TOOL_RED : palette::TOOL_BLUE);
    material.SetColor("_ActiveColor", red ? palette::TOOL_RED_LIT : palette::TOOL_BLUE_LIT);
    material.SetFloat("_Emission", 0.75f);
    material.SetFloat("_Rim", 0.12f);
    return material;
  });
}

void DressTool(board::Tool& tool) {
  engine::scene::Object& object = tool.GetObject();
  MeshRenderer* renderer = object.GetBehaviour<MeshRenderer>();
  if (!renderer) renderer = &object.AddBehaviour<MeshRenderer>();
  LookCache& looks = LookCache::Of(tool.GetScene());
  renderer->mesh = GetToolMesh(looks, tool.toolColor);
  // A tool already set up keeps the material its glow switches between.
  if (!renderer->GetSharedMaterial()) renderer->SetSharedMaterial(GetToolMaterial(looks, tool.toolColor));
}

}  // namespace game::presentation::looks
