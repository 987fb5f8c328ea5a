/*
 * Registers the decorations that can be created by name, together with the functions that dress a
 * new object as each of them. A builder gives the object its still part, then adds a child for the
 * part that moves and puts the animating behaviour on that child. Meshes and materials come from
 * the scene's LookCache by name, with a lambda to make them.
 */
#include "game/presentation/decorations/decoration_templates.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/presentation/decorations/decoration_animator.h"
#include "game/presentation/decorations/encyclopedia_indicator.h"
#include "game/presentation/decorations/level_image_effect.h"
#include "game/presentation/decorations/simple_rotator.h"
#include "game/presentation/decorations/voice_monitor.h"
#include "game/presentation/looks/look_cache.h"
#include "game/presentation/looks/palette.h"
#include "game/presentation/looks/shapes.h"
#include "game/presentation/looks/tile_models.h"

namespace game::presentation::decorations {

using engine::render::Mesh;
using engine::scene::Object;
using namespace looks;

namespace {

const glm::vec4 CRYSTAL = Rgb(0x9FE7F5);
const glm::vec4 CRYSTAL_LIT = Rgb(0xE6FBFF);
const glm::vec4 SAIL = Rgb(0xFFF4E0);
const glm::vec4 MILL = Rgb(0xE8A87C);

// `at` is an offset in the owner's space, so the part follows the object wherever it is placed or
// turned.
Object& AddPart(Object& owner, const char* name, const glm::vec3& at) {
  Object& part = owner.GetScene().CreateObject(name, &owner.GetUnit());
  part.transform.SetParent(&owner.transform, false);
  part.transform.SetLocalPosition(at);
  return part;
}

void BuildCrystal(Object& object) {
  // Looks are asked for by name, so a different shape needs a name of its own. A mesh and a
  // material may share one, as they are fetched separately.
  LookCache& looks = LookCache::Of(object.GetScene());
  Wear(object,
       looks.GetMesh("decoration-crystal-stone",
                     [] { return MakeRoundedBox(glm::vec3(0.5f, 0.16f, 0.5f), 0.05f, 2); }),
       GetBoardMaterial(looks));
  // The gem is a child because DecorationAnimator overwrites the local pose of its object; on the
  // root it would move the stone too. At the lower offset the gem's tip is at 0.55 - 0.3 - 0.06 =
  // 0.19 above the object's origin.
  Object& gem = AddPart(object, "Gem", glm::vec3(0.0f, 0.55f, 0.0f));
  Wear(gem,
       looks.GetMesh("decoration-crystal",
                     [] {
                       return MakeLathe({{0.0f, -0.3f}, {0.18f, 0.0f}, {0.18f, 0.0f}, {0.0f, 0.3f}}, 6);
                     }),
       looks.GetMaterial("decoration-crystal", [] { return MakeMaterial(CRYSTAL, CRYSTAL_LIT, 0.5f); }));
  auto& animator = gem.AddBehaviour<DecorationAnimator>();
  // With neither phase randomised, crystals that start together move in step.
  animator.randomizeOscillationPhase = false;
  animator.oscillationFrequency = 0.35f;
  animator.minOscillationOffset = glm::vec3(0.0f, -0.06f, 0.0f);
  animator.maxOscillationOffset = glm::vec3(0.0f, 0.08f, 0.0f);
  animator.randomizeRotationPhase = false;
  // Against 0.35 swings a second, the whole motion repeats after 20 seconds, with 7 swings and 3
  // turns.
  animator.revolutionsPerSecond = 0.15f;
  animator.axis = DecorationAnimator::Axis::Y;
}

void BuildWindmill(Object& object) {
  LookCache& looks = LookCache::Of(object.GetScene());
  Wear(object,
       looks.GetMesh(
           "decoration-mill",
           [] {
             Mesh tower = MakeLathe({{0.0f, -0.5f}, {0.26f, -0.5f}, {0.16f, 0.7f}, {0.0f, 0.8f}}, 10);
             // The colour is painted into the mesh because the tower wears the shared board
             // material, which must not be tinted for one decoration.
             Paint(tower, [](const glm::vec3&, const glm::vec3&) { return MILL; });
             return tower;
           }),
       GetBoardMaterial(looks));
  // At this height the tower's radius is about 0.167, so a z of 0.2 keeps the sails just in front
  // of the wall. The child's origin is the hub they turn about.
  Object& sails = AddPart(object, "Sails", glm::vec3(0.0f, 0.62f, 0.2f));
  Wear(sails,
       looks.GetMesh("decoration-sails",
                     [] {
                       Mesh mesh;
                       for (int i = 0; i < 4; ++i) {
                         const glm::mat4 turn =
                             glm::rotate(glm::mat4(1.0f), glm::half_pi<float>() * static_cast<float>(i),
                                         glm::vec3(0.0f, 0.0f, 1.0f));
                         // The blade is moved out from the hub first and turned second: for i = 1
                         // its centre goes from (0, 0.28) to (-0.28, 0). The other way round, all
                         // four would turn in place above the hub.
                         mesh.Append(MakeRoundedBox(glm::vec3(0.12f, 0.5f, 0.02f), 0.01f, 1),
                                     turn * At(glm::vec3(0.0f, 0.28f, 0.0f)), SAIL);
                       }
                       return mesh;
                     }),
       GetBoardMaterial(looks));
  // The sails keep turning behind a menu: the wind does not pause.
  sails.AddBehaviour<SimpleRotator>().revolutionsPerSecond = 0.25f;
}

// The whole picture in morning light; where it stands makes no difference.
void BuildDaybreak(Object& object) {
  object.AddBehaviour<LevelImageEffect>().shader = "Daybreak";
}

}  // namespace

// A template is known by its string alone, so renaming one breaks whatever still asks for the old
// name.
void RegisterDecorationTemplates(engine::scene::Scene& scene) {
  scene.RegisterTemplate("Crystal", BuildCrystal);
  scene.RegisterTemplate("Windmill", BuildWindmill);
  EncyclopediaIndicator::RegisterTemplates(scene);
  scene.RegisterTemplate("Daybreak", BuildDaybreak);
  scene.RegisterTemplate("VoiceMonitor", BuildVoiceMonitor);
}

}  // namespace game::presentation::decorations
