/*
 * Turns a material's loosely named properties into the fixed set of values a draw needs. From
 * starts with the struct's defaults and overwrites them with what it finds in the material's
 * colour, float and vector maps, looking each up by property id. The ids are worked out once and
 * shared by all later calls.
 */
#include "engine/render/surface_parameters.h"

namespace engine::render {

namespace {

struct Ids {
  int color = Material::PropertyToID("_Color");
  int activeColor = Material::PropertyToID("_ActiveColor");
  int activity = Material::PropertyToID("_Activity");
  int scale = Material::PropertyToID("_Scale");
  int uvOffset = Material::PropertyToID("_UVOffset");
  int mainTexture = Material::PropertyToID("_MainTex");
  int emission = Material::PropertyToID("_Emission");
  int rim = Material::PropertyToID("_Rim");
  int unlit = Material::PropertyToID("_Unlit");
  int additive = Material::PropertyToID("_Additive");
  int transparent = Material::PropertyToID("_Transparent");
};

const Ids& GetIds() {
  // Built on the first call rather than at program start, so PropertyToID is not run during static
  // initialisation.
  static const Ids ids;
  return ids;
}

}  // namespace

SurfaceParameters SurfaceParameters::From(const Material* material) {
  SurfaceParameters parameters;
  if (!material) return parameters;
  const Ids& ids = GetIds();
  const auto& colors = material->GetColors();
  const auto& floats = material->GetFloats();
  if (const auto found = colors.find(ids.color); found != colors.end()) parameters.color = found->second;
  const auto active = colors.find(ids.activeColor);
  // Needs the colour read just above: with no active colour both ends of the mix are equal, and
  // activity changes nothing.
  parameters.activeColor = active != colors.end() ? active->second : parameters.color;
  auto readFloat = [&floats](int id, float fallback) {
    const auto found = floats.find(id);
    return found == floats.end() ? fallback : found->second;
  };
  parameters.activity = readFloat(ids.activity, 0.0f);
  parameters.scale = readFloat(ids.scale, 1.0f);
  // The fallback is the struct's own default, 0.5, so an unset emission still glows on an active
  // surface.
  parameters.emission = readFloat(ids.emission, parameters.emission);
  parameters.rim = readFloat(ids.rim, 0.0f);
  // Switches are stored as floats and count as on above one half: 1 is on, 0.5 is off.
  parameters.unlit = readFloat(ids.unlit, 0.0f) > 0.5f;
  parameters.additive = readFloat(ids.additive, 0.0f) > 0.5f;
  parameters.transparent = readFloat(ids.transparent, 0.0f) > 0.5f;
  // Offsets are set as vectors; a colour-typed one counts too.
  if (material->HasProperty(ids.uvOffset)) {
    // When both types were set under this id, the vector wins.
    const glm::vec4 offset = material->GetVectors().contains(ids.uvOffset) ? material->GetVector(ids.uvOffset)
                                                                           : material->GetColor(ids.uvOffset);
    parameters.uvOffset = glm::vec2(offset);
  }
  parameters.mainTexture = material->GetTexture(ids.mainTexture);
  return parameters;
}

}  // namespace engine::render
