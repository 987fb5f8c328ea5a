/*
 * Keeps a stack of parts in a vector whose back is the uppermost part, and drops one when the last
 * guest is about to leave. Pre-setup fills the stack, set-up places the core by its size, and both
 * departure hooks go through DropPart. The list shrinks at once, so entry checks and the
 * transmitter follow the new count while the Fall routine only finishes the visible motion.
 */
#include "game/mechanisms/puzzle_tile.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/ease.h"
#include "game/board/level_events.h"
#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/puzzle_transmitter_tile.h"

namespace game::mechanisms {

using engine::scene::Object;

PuzzleTile::PuzzleTile() = default;

PuzzleTile::~PuzzleTile() = default;

bool PuzzleTile::CanZimborEnter(bool /*willToolBeBelow*/) {
  return walkable && !parts.empty() && !IsGuestEnteringOrLeaving();
}

bool PuzzleTile::CanToolEnter(int /*toolsCount*/, bool ignoreZimbor) {
  if (!walkable || IsGuestEnteringOrLeaving()) return false;
  return ignoreZimbor || IsZimborNotPresent();
}

void PuzzleTile::OnPreSetup() {
  // Before any set-up, so the transmitters count the parts of their groups.
  Object& owner = GetObject();
  const float top = static_cast<float>(tileHeight) - 0.5f;
  // A level file gives a count: the parts are the top of the column, the last one uppermost.
  if (parts.empty()) {
    for (int i = 0; i < partsCount; ++i) {
      Object* part = nullptr;
      // Centre of part i, counted down from the top: with tileHeight 1 and three parts, i = 0 lies
      // at 0.5 - 0.11 * 2.5 = 0.225 and i = 2 at 0.445.
      const float y = top - PART_HEIGHT * (static_cast<float>(partsCount - i) - 0.5f);
      EnsureMechanismPart(part, owner, "Part" + std::to_string(i + 1), "PuzzlePart",
                          glm::vec3(0.0f, y, 0.0f));
      parts.push_back(part);
    }
  }
}

void PuzzleTile::OnSetup() {
  Object& owner = GetObject();
  const float top = static_cast<float>(tileHeight) - 0.5f;
  // Needs the list already filled by OnPreSetup: three parts under a top of 0.5 put the core at
  // 0.17.
  const float coreY = top - PART_HEIGHT * static_cast<float>(parts.size());
  EnsureMechanismPart(core, owner, "Core", "PuzzleCore", glm::vec3(0.0f, coreY, 0.0f));
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(*core);
  _activityToggler->SetupFixed(owner, false);
  // The first state is the dark one, so a tile without parts starts dark.
  _activityToggler->SetInitialState(parts.empty());
}

void PuzzleTile::OnZimborWillLeave() {
  if (!WillAnyGuestBePresent()) DropPart();
}

void PuzzleTile::OnToolWillLeave() {
  if (!WillAnyGuestBePresent()) DropPart();
}

// The emptying branch runs once, because later departures stop at the first check; the
// transmitter's count relies on that.
void PuzzleTile::DropPart() {
  if (parts.empty()) return;
  Object* part = parts.back();
  parts.pop_back();
  StartRoutine(Fall(part));
  if (!parts.empty()) return;
  if (_activityToggler) _activityToggler->SetFirst();
  if (_transmitter) _transmitter->OnPuzzleDeactivated();
}

engine::time::Routine PuzzleTile::Fall(Object* part) {
  if (!part) co_return;
  engine::scene::Scene& scene = GetScene();
  const engine::time::Clock& clock = scene.GetClock();
  // Loose from the tile: the part falls on its own while the tile stays (and may hide with the level).
  part->transform.SetParent(nullptr, true);
  // The part may be destroyed between two steps, so it is looked up again after each wait.
  engine::WeakRef<Object> fallingPart(part);
  const glm::vec3 start = part->transform.GetPosition();
  const glm::vec3 destination = start - glm::vec3(0.0f, 3.0f * board::GetLevelOffset(scene), 0.0f);
  PlaySfx(sfx);
  float progress = 0.0f;
  while (progress < 1.0f) {
    Object* falling = fallingPart.Get();
    if (!falling) co_return;
    falling->transform.SetPosition(glm::mix(start, destination, animation::Ease::InQuart(progress)));
    co_await engine::time::NextFixedStep{};
    // A duration of zero or less completes the fall after one step instead of dividing by zero.
    progress += fallDuration > 0.0f ? clock.UnscaledDeltaTime() / fallDuration : 1.0f;
  }
  if (Object* falling = fallingPart.Get()) scene.Destroy(*falling);
}

}  // namespace game::mechanisms
