#include "game/player/zimbor.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/animation/utils.h"
#include "game/board/commentary_report.h"
#include "game/board/tile.h"
#include "game/board/tile_level.h"
#include "game/board/tool.h"
#include "game/board/zimbor_movement_observer.h"
#include "game/presentation/audio_controller.h"

namespace game::player {

using board::Tile;
using board::TileDirection;
using board::TileDirectionUtils;
using board::Tool;
using board::ToolDirection;
using common::ZimborTextEvent;

namespace {

constexpr const char* IDLE_CHECK = "ReportIdle";
// How close to straight down the face must point to count as face down.
constexpr float FACE_DOWN_MIN_DOT_PRODUCT = 0.9f;

}  // namespace

Zimbor* Zimbor::instance(const engine::scene::Scene& scene) {
  return scene.GetService<Zimbor>();
}

Zimbor::~Zimbor() = default;

void Zimbor::Awake() {
  GetScene().SetService(this);
  GetScene().SetService<board::ZimborGuest>(this);
  ApplyAuthoredSettings();
  _animator.SetOnPositionChanged([this](glm::vec3 position) { OnPositionChanged(position); });
  _animator.SetOnAnimationFinished(
      [this](TileDirection moveDirection, Tile* destinationTile, Tile* toolTile) {
        OnMoveFinished(moveDirection, destinationTile, toolTile);
      });
  _animator.SetOnBlockedAnimationFinished(
      [this](TileDirection moveDirection) { OnBlockedMoveFinished(moveDirection); });
  _animator.SetOnPlayStepFx([this](glm::vec3 position) { OnPlayStepFx(position); });
  _input.Setup(*this);
  _input.SetOnMoveRequested([this](TileDirection moveDirection) { TryMoveInDirection(moveDirection); });
  _input.SetIsMovingDelegate(
      [this](TileDirection& moveDirection) { return _animator.IsAnimatingWithDirection(moveDirection); });
}

void Zimbor::Update() {
  // A swipe made while movement is blocked is not even read, so it is lost.
  if (_isMovementBlocked) return;
  _input.Update();
}

void Zimbor::OnDestroy() {
  GetScene().ReleaseService(this);
  GetScene().ReleaseService<board::ZimborGuest>(this);
}

void Zimbor::ApplyAuthoredSettings() {
  _animator.moveSpeed = 1.0f / moveDuration;
  _animator.blockedMoveSpeed = 1.0f / blockedMoveDuration;
  _animator.blockedMoveAngle = blockedMoveAngle;
  _animator.stepFxProgressPoint = stepMadeFxProgressPoint;
  _input.blockedMoveCooldown = blockedMoveCooldown;
}

// ---- Move requests and state ----

void Zimbor::TryMoveInDirection(TileDirection moveDirection) {
  if (!CanMove()) return;
  MoveInDirection(moveDirection);
}

bool Zimbor::CanMove() const {
  if (_isMovementBlocked || _animator.IsAnimating()) return false;
  return _currentTile && _currentTile->CanZimborMove();
}

bool Zimbor::IsAnimating() const {
  return _animator.IsAnimating();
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

// ---- Tools ----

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
  board::ReportCommentary(GetScene(), ZimborTextEvent::ToolGiven);
  return true;
}

void Zimbor::GrabTool(Tool& tool, Tile& tile) {
  _tileBelowTool = &tile;
  _tool = &tool;
  _toolOffset = tool.GetTransform().GetPosition() - GetTransform().GetPosition();
  _toolDirection = board::ToolDirectionMethods::FromVectorDirection(_toolOffset);
  tool.ActivateTool();
  PlaySfx(toolTakenSfx);
  board::ReportCommentary(GetScene(), ZimborTextEvent::ToolTaken);
}

bool Zimbor::TryToGrabToolInFront(Tile& newTile, TileDirection moveDirection) {
  if (_tool) return false;
  if (newTile.HasFenceInDirection(moveDirection, 0) || !newTile.CanZimborGrabTool()) return false;
  // The tool right in front of Zimbor's face: the topmost tool of a neighbour at Zimbor's own level.
  Tile* holder = newTile.GetNeighborWithTopToolAtLevel(moveDirection, GetTileLevel());
  if (!holder) return false;
  // The tool being taken is what lifts the holder's surface over its fence: it does not count.
  if (holder->HasFenceInDirection(TileDirectionUtils::GetOppositeDirection(moveDirection), 1)) return false;
  if (!holder->HasToolToGive()) return false;
  GrabTool(*holder->GiveTopToolToZimbor(), *holder);
  return true;
}

bool Zimbor::TryToGrabToolBelow(Tile& newTile) {
  if (_tool) return false;
  if (!newTile.CanZimborGrabTool() || !newTile.HasToolToGive()) return false;
  // Zimbor rolled onto the top of a tool: it becomes the tool under Zimbor.
  GrabTool(*newTile.GiveTopToolToZimbor(), newTile);
  return true;
}

// ---- End of a roll or a bump ----

void Zimbor::OnPositionChanged(const glm::vec3& position) {
  if (board::ICommentaryReport* commentary = board::ICommentaryReport::Of(GetScene()))
    commentary->OnZimborPositionChanged(position);
}

void Zimbor::OnMoveFinished(TileDirection moveDirection, Tile* newZimborTile, Tile* newToolTile) {
  ResetIdleCheck();
  if (!newZimborTile) return;
  const ToolDirection oldToolDirection = _toolDirection;
  bool toolJustTaken = false;
  if (_tool) {
    _toolOffset = _tool->GetTransform().GetPosition() - GetTransform().GetPosition();
    _toolDirection = board::ToolDirectionMethods::FromVectorDirection(_toolOffset);
  } else {
    // The tool in front is preferred; at most one tool is taken per roll.
    toolJustTaken = TryToGrabToolInFront(*newZimborTile, moveDirection) || TryToGrabToolBelow(*newZimborTile);
  }
  LeaveTilesAfterMove(toolJustTaken, oldToolDirection);
  EnterTilesAfterMove(toolJustTaken, *newZimborTile, newToolTile);
  // The end tile's entered reaction completes the level from inside EnterTilesAfterMove.
  if (_isLevelCompleted) return;
  CheckFaceDown();
  CheckNearEdge();
  // A held swipe rolls on at once, without a frame in between; the animator is idle again already.
  TileDirection continuedDirection = moveDirection;
  if (_input.GetContinuedMoveDirection(continuedDirection) && CanMove()) MoveInDirection(continuedDirection);
}

void Zimbor::LeaveTilesAfterMove(bool toolJustTaken, ToolDirection oldToolDirection) {
  _currentTile->ZimborLeft(true);
  if (toolJustTaken) return;
  // A tool on top never touched the tile below.
  if (oldToolDirection != ToolDirection::Above && _tileBelowTool) _tileBelowTool->ZimborToolLeft(true);
}

void Zimbor::EnterTilesAfterMove(bool toolJustTaken, Tile& newZimborTile, Tile* newToolTile) {
  if (!toolJustTaken) {
    newZimborTile.ZimborAlmostEntered();
    _tileBelowTool = newToolTile;
    if (newToolTile && _tool && _toolDirection != ToolDirection::Above)
      newToolTile->ZimborToolEntered(*_tool);
  }
  _currentTile = &newZimborTile;
  newZimborTile.ZimborEntered();
}

void Zimbor::OnBlockedMoveFinished(TileDirection moveDirection) {
  ResetIdleCheck();
  _input.BlockedMoveHasFinished(moveDirection);
}

void Zimbor::OnPlayStepFx(const glm::vec3& position) {
  // The step effect belongs to Zimbor's looks, which are not part of the movement rules.
  (void)position;
}

// ---- Commentary about Zimbor's own situation ----

void Zimbor::CheckBlockedMove(TileDirection moveDirection) {
  // A bump caused by a fence or by a tile that refuses Zimbor at the same height says nothing.
  if (IsEdgeInDirection(moveDirection)) {
    board::ReportCommentary(GetScene(), ZimborTextEvent::TriedJumpOffTheEdge);
  } else if (IsWallInDirection(moveDirection)) {
    board::ReportCommentary(GetScene(), ZimborTextEvent::TriedMoveIntoWall);
  }
}

bool Zimbor::IsEdgeInDirection(TileDirection direction) const {
  if (!_currentTile) return false;
  const Tile* neighbor = _currentTile->GetNeighbor(direction);
  if (!neighbor || neighbor->IsEmptyTile()) return true;
  return neighbor->GetEffectiveTileLevel() < _currentTile->GetEffectiveTileLevel();
}

bool Zimbor::IsWallInDirection(TileDirection direction) const {
  if (!_currentTile) return false;
  const Tile* neighbor = _currentTile->GetNeighbor(direction);
  return neighbor && neighbor->GetEffectiveTileLevel() > _currentTile->GetEffectiveTileLevel();
}

bool Zimbor::IsZimborNearEdge() const {
  for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    if (IsEdgeInDirection(direction)) return true;
  }
  return false;
}

void Zimbor::CheckNearEdge() {
  if (IsZimborNearEdge()) board::ReportCommentary(GetScene(), ZimborTextEvent::NearEdge);
}

void Zimbor::CheckFaceDown() {
  const glm::vec3 face = GetTransform().GetRotation() * faceDirection;
  if (glm::dot(face, glm::vec3(0.0f, -1.0f, 0.0f)) > FACE_DOWN_MIN_DOT_PRODUCT)
    board::ReportCommentary(GetScene(), ZimborTextEvent::FaceDown);
}

// ---- Idle reports ----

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
  board::ReportCommentary(GetScene(),
                          _isFirstIdleReport ? ZimborTextEvent::FirstIdle : ZimborTextEvent::RepeatedIdle);
  _isFirstIdleReport = false;
}

// ---- Position ----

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
  animation::Utils::SnapToGrid(GetTransform());
}

// ---- Observers ----

void Zimbor::AddMoveObserver(board::IZimborMovementObserver& observer) {
  _moveObservers.push_back(&observer);
}

void Zimbor::RemoveMoveObserver(board::IZimborMovementObserver& observer) {
  const auto found = std::find(_moveObservers.begin(), _moveObservers.end(), &observer);
  if (found != _moveObservers.end()) _moveObservers.erase(found);
}

void Zimbor::NotifyMoveObservers(TileDirection moveDirection) {
  // By index: an observer may add another while it is told.
  for (std::size_t i = 0; i < _moveObservers.size(); ++i) _moveObservers[i]->OnZimborMoved(moveDirection);
}

// ---- Lifecycle ----

void Zimbor::SetStartTile(Tile& tile) {
  _currentTile = &tile;
  tile.ZimborWillEnter();
  tile.ZimborEntered();
}

void Zimbor::OnLevelStart() {
  if (!IsEncyclopediaActive()) board::ReportCommentary(GetScene(), ZimborTextEvent::LevelStarted);
  ResetIdleCheck();
}

void Zimbor::OnLevelCompleted(bool silentEnding) {
  _isMovementBlocked = true;
  _isLevelCompleted = true;
  if (!silentEnding && !IsEncyclopediaActive())
    board::ReportCommentary(GetScene(), ZimborTextEvent::LevelCompleted);
}

void Zimbor::OnSwitchingLevel() {
  const bool sideTool =
      _tool && _toolDirection != ToolDirection::Above && _toolDirection != ToolDirection::Below;
  if (sideTool && _tileBelowTool) LeaveTool();
  _isMovementBlocked = true;
}

void Zimbor::BlockTexts() {
  CancelIdleCheck();
  if (board::ICommentaryReport* commentary = board::ICommentaryReport::Of(GetScene()))
    commentary->BlockTexts();
}

void Zimbor::UnblockTexts() {
  if (board::ICommentaryReport* commentary = board::ICommentaryReport::Of(GetScene()))
    commentary->UnblockTexts();
  ResetIdleCheck();
}

bool Zimbor::IsEncyclopediaActive() {
  // The encyclopedia screen keeps Zimbor quiet at a level's start and end; no screen state machine
  // is loaded yet, so no encyclopedia is ever open.
  return false;
}

void Zimbor::PlaySfx(const std::shared_ptr<const engine::audio::AudioClip>& clip) {
  if (auto* audio = presentation::AudioController::instance(GetScene())) audio->PlayZimborSfx(clip);
}

}  // namespace game::player
