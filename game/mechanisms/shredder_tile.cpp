/*
 * Accepts a single tool, powers the neighbours while grinding it and then destroys it.
 * OnToolEntered takes possession of the tool, switches the outputs on and starts the Grind
 * routine, which moves and shrinks the tool, then releases it and switches the outputs off. The
 * _isWorking flag spans that routine and keeps further tools out. The rollers turn in a separate
 * endless routine that does not depend on grinding.
 */
#include "game/mechanisms/shredder_tile.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/commentary_report.h"
#include "game/board/tile_sounds.h"
#include "game/board/tool.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/tool_shake.h"

namespace game::mechanisms {

using board::Tool;

ShredderTile::ShredderTile() = default;

ShredderTile::~ShredderTile() = default;

// Both arguments are ignored, so every side counts as an output.
board::Tile::SupportedActivity ShredderTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, board::TileDirection /*tileDirection*/) {
  return SupportedActivity::Output;
}

bool ShredderTile::CanZimborEnter(bool /*willToolBeBelow*/) {
  return false;
}

// Refuses a stack through the count, and a second tool through the presence and working checks.
bool ShredderTile::CanToolEnter(int toolsCount, bool /*ignoreZimbor*/) {
  if (_isWorking || IsGuestEnteringOrLeaving()) return false;
  return toolsCount == 1 && !IsToolPresent();
}

void ShredderTile::OnSetup() {
  engine::scene::Object& owner = GetObject();
  const float top = static_cast<float>(tileHeight) - 0.5f;
  EnsureMechanismPart(lamp, owner, "Lamp", "ShredderLamp", glm::vec3(0.0f, top, 0.0f));
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(*lamp);
  _activityToggler->SetupFixed(owner, false);
  // Starts in the first, unlit state; Grind switches to the second and back.
  _activityToggler->SetInitialState(true);
}

void ShredderTile::OnLevelStart() {
  if (!rollers.empty()) StartRoutine(TurnRollers());
}

engine::time::Routine ShredderTile::TurnRollers() {
  const engine::time::Clock& clock = GetScene().GetClock();
  while (true) {
    float sign = -1.0f;
    for (engine::scene::Object* roller : rollers) {
      if (roller) {
        // Scaled by frame time, so the speed does not depend on the frame rate: 1 turn per second
        // over a 0.02 s frame gives 7.2 degrees.
        const float degrees = sign * rollersRps * 360.0f * clock.DeltaTime();
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
        roller->transform.SetLocalRotation(roller->transform.GetLocalRotation() * turn);
      }
      // Flipped for empty entries too, so a roller's direction depends only on its index.
      sign = -sign;
    }
    co_await engine::time::NextFrame{};
  }
}

void ShredderTile::OnToolEntered() {
  PossessBottomTool();
  Tool* tool = GetBottomTool();
  if (!tool || _isWorking) return;
  ActivateOutputs(false);
  StartRoutine(Grind(tool));
  board::ReportCommentary(GetScene(), common::ZimborTextEvent::ShreddingTool);
}

// The tool is held weakly because it can vanish during a wait; the loop then breaks, but the
// sound, flag, outputs and lamp are still reset below.
engine::time::Routine ShredderTile::Grind(Tool* grinding) {
  engine::scene::Scene& scene = GetScene();
  const engine::time::Clock& clock = scene.GetClock();
  engine::WeakRef<Tool> toolRef(grinding);
  _isWorking = true;
  _activityToggler->SetSecond();
  // A duration of 4 s gives 0.25 progress per second. A duration of zero or less gives speed 0,
  // which skips the loop and destroys the tool straight away.
  const float speed = shreddingDuration > 0.0f ? 1.0f / shreddingDuration : 0.0f;
  // At 33 per second a new shake is drawn about every 0.03 s; a frequency of zero or less gives an
  // interval so long that the first shake stays.
  const float shakeInterval = shreddingRotationFrequency > 0.0f ? 1.0f / shreddingRotationFrequency : 1e9f;
  engine::scene::Transform& transform = grinding->GetTransform();
  const glm::vec3 start = transform.GetPosition();
  const glm::quat startRotation = transform.GetRotation();
  const glm::vec3 destination = GetPosition();
  glm::quat shake = DrawShakeRotation(scene.GetRandom(), shreddingRotationRange);
  board::ITileSounds* sounds = board::ITileSounds::Of(scene);
  if (sounds) sounds->PlayMachineLoop(board::ITileSounds::MachineLoop::Shredder, sfx);
  float timer = shakeInterval;
  float progress = 0.0f;
  while (progress < 1.0f && speed > 0.0f) {
    Tool* tool = toolRef.Get();
    if (!tool) break;
    if (timer <= 0.0f) {
      shake = DrawShakeRotation(scene.GetRandom(), shreddingRotationRange);
      timer = shakeInterval;
    }
    const float eased = animation::Ease::InQuad(progress);
    const float scale = glm::mix(1.0f, shreddingScale, eased);
    // The tool turns about its scaled centre while it sinks into the rollers.
    const glm::vec3 centre = TOOL_CENTER_POSITION * scale;
    engine::scene::Transform& moving = tool->GetTransform();
    moving.SetPosition(glm::mix(start, destination, eased) - centre + shake * centre);
    moving.SetRotation(shake * startRotation);
    moving.SetLocalScale(glm::vec3(scale));
    co_await engine::time::NextFixedStep{};
    timer -= clock.GetFixedDeltaTime();
    progress += clock.GetFixedDeltaTime() * speed;
  }
  if (sounds) sounds->StopMachineLoop(board::ITileSounds::MachineLoop::Shredder);
  _isWorking = false;
  if (Tool* tool = toolRef.Get()) {
    // The tile lets go of the tool and its observers are told while the object still exists;
    // destroying it comes last.
    ReleaseBottomTool(true);
    tool->NotifyToolDestroyedObservers();
    scene.Destroy(tool->GetObject());
  }
  // Matches ActivateOutputs in OnToolEntered, and is reached even if the tool vanished early.
  DeactivateOutputs();
  _activityToggler->SetFirst();
}

}  // namespace game::mechanisms
