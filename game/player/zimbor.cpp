#include "game/player/zimbor.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/board/tile.h"
#include "game/board/tile_level.h"
#include "game/board/tool.h"
#include "game/player/zimbor_movement_observer.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"

namespace game::player {

using board::Tile;
using board::Tool;
using board::ToolDirection;

namespace {
constexpr const char* IDLE_CHECK = "ReportIdle";
}

Zimbor* Zimbor::instance = nullptr;

Zimbor::~Zimbor() {
  if (instance == this) instance = nullptr;
}

void Zimbor::Awake() {
  instance = this;
}

void Zimbor::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool Zimbor::HasToolAbove(const Tool* otherTool) const {
  return otherTool && otherTool == _tool && _toolDirection == ToolDirection::Above;
}

bool Zimbor::HasToolBelow(const Tool* otherTool) const {
  return otherTool && otherTool == _tool && _toolDirection == ToolDirection::Below;
}

int Zimbor::GetTileLevel() const {
  return board::TileLevel::GetLevel(GetTransform().GetPosition());
}

bool Zimbor::CanLeaveTool() const {
  if (!_tool) return true;
  return _tileBelowTool && !_tileBelowTool->IsEmptyTile();
}

bool Zimbor::LeaveTool() {
  if (!_tool) return true;
  // A tool cannot drop into empty space or into a gap.
  if (!_tileBelowTool || _tileBelowTool->IsEmptyTile()) return false;
  if (_toolDirection == ToolDirection::Above) {
    // The tile under Zimbor never heard of a tool on top, so it arrives as a new tool.
    _tileBelowTool->ToolWillEnter();
    _tileBelowTool->ToolEntered(*_tool);
  } else {
    _tileBelowTool->PossessZimborTool();
  }
  _tool->DeactivateTool();
  _tileBelowTool = nullptr;
  _tool = nullptr;
  PlaySfx(toolLostSfx);
  return true;
}

void Zimbor::GrabTool(Tool& tool, Tile& tile) {
  _tileBelowTool = &tile;
  _tool = &tool;
  _toolOffset = tool.GetTransform().GetPosition() - GetTransform().GetPosition();
  _toolDirection = board::ToolDirectionMethods::FromVectorDirection(_toolOffset);
  tool.ActivateTool();
  PlaySfx(toolTakenSfx);
}

glm::vec3 Zimbor::GetPosition() const {
  if (_tool && _toolDirection == ToolDirection::Below) return _tool->GetTransform().GetPosition();
  return GetTransform().GetPosition();
}

void Zimbor::SetPosition(const glm::vec3& position) {
  if (_tool && _toolDirection == ToolDirection::Below) {
    _tool->GetTransform().SetPosition(position);
    GetTransform().SetPosition(position - _toolOffset);
    return;
  }
  GetTransform().SetPosition(position);
  if (_tool) _tool->GetTransform().SetPosition(position + _toolOffset);
}

void Zimbor::SetRotation(const glm::quat& rotation) {
  GetTransform().SetRotation(rotation);
}

void Zimbor::SnapToGrid() {
  presentation::Utils::SnapToGrid(GetTransform());
}

void Zimbor::AddMoveObserver(IZimborMovementObserver& observer) {
  _moveObservers.push_back(&observer);
}

void Zimbor::RemoveMoveObserver(IZimborMovementObserver& observer) {
  const auto found = std::find(_moveObservers.begin(), _moveObservers.end(), &observer);
  if (found != _moveObservers.end()) _moveObservers.erase(found);
}

void Zimbor::NotifyMoveObservers(board::TileDirection moveDirection) {
  for (std::size_t i = 0; i < _moveObservers.size(); ++i) _moveObservers[i]->OnZimborMoved(moveDirection);
}

void Zimbor::SetStartTile(Tile& tile) {
  _currentTile = &tile;
  tile.ZimborWillEnter();
  tile.ZimborEntered();
}

void Zimbor::OnLevelStart() {
  ResetIdleCheck();
}

void Zimbor::OnLevelCompleted(bool silentEnding) {
  (void)silentEnding;  // only decides whether Zimbor comments on the ending
  _isMovementBlocked = true;
  _isLevelCompleted = true;
}

void Zimbor::OnSwitchingLevel() {
  const bool sideTool =
      _tool && _toolDirection != ToolDirection::Above && _toolDirection != ToolDirection::Below;
  if (sideTool && _tileBelowTool) LeaveTool();
  _isMovementBlocked = true;
}

void Zimbor::ResetIdleCheck() {
  CancelIdleCheck();
  InvokeRepeating(
      IDLE_CHECK, [this] { ReportIdle(); }, firstIdleDuration, repeatedIdleDuration);
  _isFirstIdleReport = true;
}

void Zimbor::CancelIdleCheck() {
  CancelInvoke(IDLE_CHECK);
}

void Zimbor::ReportIdle() {
  _isFirstIdleReport = false;
}

void Zimbor::PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
  if (auto* audio = presentation::AudioController::instance) audio->PlayZimborSfx(clip);
}

}  // namespace game::player
