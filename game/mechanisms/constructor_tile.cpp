/*
 * Builds tools and slides them onto the neighbouring tile on the output side, up to a limit of
 * live tools. Power changes, the output tile's block state or level, and the loss of a built tool
 * lead to TryConstruct, which starts the Construct routine only when CanConstruct agrees. The
 * routine gets a tool from MakeTool, moves it step by step, hands it to the output tile and counts
 * it. _isWorking keeps two constructions from overlapping, while _activeTools drives both the
 * limit and the lamp. OnSetup has to run first, because it resolves the output direction.
 */
#include "game/mechanisms/constructor_tile.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/unit.h"
#include "game/animation/ease.h"
#include "game/board/board_colliders.h"
#include "game/board/commentary_report.h"
#include "game/board/level_events.h"
#include "game/board/tool.h"
#include "game/mechanisms/mechanism_part.h"

namespace game::mechanisms {

using board::Tool;

ConstructorTile::ConstructorTile() = default;

ConstructorTile::~ConstructorTile() = default;

board::Tile::SupportedActivity ConstructorTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, board::TileDirection /*direction*/) {
  return SupportedActivity::Input;
}

void ConstructorTile::OnSetup() {
  engine::scene::Object& owner = GetObject();
  const float top = static_cast<float>(tileHeight) - 0.5f;
  EnsureMechanismPart(lamp, owner, "Lamp", "ConstructorLamp", glm::vec3(0.0f, top, 0.0f));
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  // The toggler's first state is the dark one and its second the lit one, so the first duration is
  // the time taken to go dark.
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(*lamp);
  _activityToggler->SetupFixed(owner, false);
  // True picks the dark state: a limit of 0 starts dark, the default limit of 1 starts lit.
  _activityToggler->SetInitialState(maxActiveTools <= 0);
  _constructorOutputDirection = GetOrientedTileDirection(CONSTRUCTOR_OUTPUT_DIRECTION);
}

void ConstructorTile::OnLevelStart() {
  if (Tile* output = GetOutputTile()) {
    ObserveTileBlockState(output);
    ObserveTileLevel(output);
  }
  // Powered from the start (a permanent source), it builds at once.
  TryConstruct();
}

void ConstructorTile::OnLevelUnload() {
  _isUnloading = true;
  // Keeps the tool's place relative to the constructor, so SetPosition can move both together
  // without losing how far the slide had come.
  if (Tool* tool = _newTool.Get()) _newToolOffset = tool->GetTransform().GetPosition() - GetPosition();
}

void ConstructorTile::SetPosition(const glm::vec3& position) {
  Tile::SetPosition(position);
  // The half-built tool goes along with the constructor as the level hides.
  if (Tool* tool = _newTool.Get(); tool && _isUnloading)
    tool->GetTransform().SetPosition(position + _newToolOffset);
}

void ConstructorTile::OnToolDestroyed(Tool& /*tool*/) {
  // Undoes the increment made in Construct. With a limit of 2, dropping from 2 to 1 relights the
  // lamp and then tries the next build.
  --_activeTools;
  if (_activeTools < maxActiveTools && _activityToggler) _activityToggler->SetSecond();
  TryConstruct();
}

void ConstructorTile::OnTileActivityChanged(bool /*isActive*/, bool /*isPermanentlyActive*/,
                                            bool /*wasActive*/) {
  TryConstruct();
}

void ConstructorTile::OnObservedTileUnblocked(Tile& /*tile*/) {
  TryConstruct();
}

void ConstructorTile::OnObservedTileLevelChanged(Tile& /*tile*/) {
  TryConstruct();
}

board::Tile* ConstructorTile::GetOutputTile() {
  return GetNeighbor(_constructorOutputDirection);
}

// _isWorking also stands for the tool still sliding out, which _activeTools does not include until
// it has arrived.
bool ConstructorTile::CanConstruct() {
  // A limit of none or less never builds: a constructor must not fill the board.
  if (_isWorking || !IsActive() || _activeTools >= maxActiveTools) return false;
  const board::ILevelEvents* level = board::ILevelEvents::Of(GetScene());
  if (level && !level->CanAddObjectPreventingUnloadAnimation()) return false;
  Tile* output = GetOutputTile();
  if (!output || !output->CanToolEnter(1, false)) return false;
  // The tool comes out level with the constructor's top (raised by the output level) onto the tile.
  return GetTileLevel() + constructorOutputTileLevel == output->GetEffectiveTileLevel();
}

void ConstructorTile::TryConstruct() {
  if (CanConstruct()) StartRoutine(Construct());
}

// An unknown template, or one that yields nothing, falls back to a plain object. The Tool
// behaviour and the box collider are added only where missing, so a template's own ones are kept.
Tool* ConstructorTile::MakeTool(const glm::vec3& position) {
  engine::scene::Scene& scene = GetScene();
  engine::scene::Unit& unit = GetObject().GetUnit();
  engine::scene::Object* object =
      scene.HasTemplate(toolTemplate) ? scene.Instantiate(toolTemplate, &unit) : nullptr;
  if (!object) object = &scene.CreateObject("Tool", &unit);
  object->transform.SetPosition(position);
  object->transform.SetRotation(GetTransform().GetRotation());
  Tool* tool = object->GetBehaviour<Tool>();
  if (!tool) tool = &object->AddBehaviour<Tool>();
  if (!object->GetBehaviour<engine::physics::BoxCollider>()) board::AttachToolCollider(*tool);
  return tool;
}

engine::time::Routine ConstructorTile::Construct() {
  engine::scene::Scene& scene = GetScene();
  const engine::time::Clock& clock = scene.GetClock();
  board::ILevelEvents* level = board::ILevelEvents::Of(scene);
  // Used below without a null test because CanConstruct has just found a neighbour there, so start
  // this routine through TryConstruct only.
  Tile* output = GetOutputTile();
  _isWorking = true;
  if (level) level->AddObjectPreventingUnloadAnimation();
  // The default 0.7 gives about 1.43 per second. A duration of 0 or less gives speed 0, which
  // skips the slide and puts the tool straight at its end.
  const float speed = constructionDuration > 0.0f ? 1.0f / constructionDuration : 0.0f;
  // Out of the machine's top cell, up and over onto the output tile.
  const glm::vec3 start =
      GetPosition() + glm::vec3(0.0f, static_cast<float>(tileHeight - 1 + constructorOutputTileLevel), 0.0f);
  // One cell up and one cell out: with tileHeight 1 and output level 0, start is the constructor's
  // own position and end lies diagonally above it.
  const glm::vec3 end = start + glm::vec3(0.0f, 1.0f, 0.0f) +
                        board::TileDirectionUtils::GetDirectionVector(_constructorOutputDirection);
  Tool* tool = MakeTool(start);
  // Held weakly and read anew after each wait, since the tool may be destroyed while the routine
  // sleeps.
  _newTool = tool;
  tool->SetIsReady(false);
  tool->Setup();
  output->ToolWillEnter();
  PlaySfx(sfx);
  float progress = 0.0f;
  while (progress < 1.0f && speed > 0.0f) {
    if (Tool* moving = _newTool.Get())
      moving->GetTransform().SetPosition(glm::mix(start, end, animation::Ease::InCubic(progress)));
    co_await engine::time::NextFixedStep{};
    progress += clock.GetFixedDeltaTime() * speed;
  }
  if (Tool* built = _newTool.Get()) {
    built->GetTransform().SetPosition(end);
    built->SnapToGrid();
    // OnToolDestroyed depends on this registration to lower the count and make room for another
    // tool.
    built->AddToolDestroyedObserver(*this);
    built->SetIsReady(true);
    output->ToolEntered(*built);
    // Counted on arrival, so a tool lost during the slide takes no place in the limit.
    ++_activeTools;
    if (_activeTools >= maxActiveTools && _activityToggler) _activityToggler->SetFirst();
    board::ReportCommentary(scene, common::ZimborTextEvent::ToolConstructed);
  }
  _newTool = nullptr;
  // Released before the pause wait below, so a paused game does not prolong this hold, while
  // _isWorking still keeps a new build from starting.
  if (level) level->RemoveObjectPreventingUnloadAnimation();
  while (level && level->IsGamePaused()) co_await engine::time::NextFixedStep{};
  _isWorking = false;
}

}  // namespace game::mechanisms
