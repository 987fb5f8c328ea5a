// The activity network of a tile: which neighbours may power it and which it may power (worked out once
// from the neighbours at matching levels and what each kind supports on each side), the active inputs
// with their permanence, and the level observers told when a tile changes height.
#include <algorithm>

#include "game/board/tile.h"

namespace game::board {

namespace {

bool IsWithin(int level, int minimum, int maximum) {
  return minimum <= level && level <= maximum;
}

}  // namespace

Tile::SupportedActivity Tile::GetSupportedActivityInDirection(Tile& tile, TileDirection tileDirection) {
  (void)tile, (void)tileDirection;
  return SupportedActivity::None;
}

int Tile::GetMinimumTileLevelForActivation() const {
  return GetBaseTileLevel();
}

int Tile::GetMaximumTileLevelForActivation() const {
  return GetBaseTileLevel() + tileHeight - 1;
}

void Tile::SetupActiveInputsAndOutputs() {
  if (findActivableOutputs) SetupActivableNeighbors();
}

void Tile::SetupActivableNeighbors() {
  TileList inputs;
  TileList outputs;
  for (const TileDirection direction : TileDirectionUtils::DIRECTIONS) {
    const TileList* neighbors = GetNeighborsForDirection(direction);
    const TileDirection side = GetLocalTileDirection(direction);
    const bool mayOutput = activityOutputDirections.Has(side);
    const bool mayInput = activityInputDirections.Has(side);
    if (!neighbors || (!mayOutput && !mayInput)) continue;
    for (Tile* neighbor : *neighbors) {
      const SupportedActivity mine = GetSupportedActivityInDirection(*neighbor, side);
      // A side that supports nothing takes neither inputs nor outputs, whatever the neighbour says; not
      // asking saves a visit to every neighbour of every plain tile.
      if (mine == SupportedActivity::None) continue;
      bool neighborAcceptsInput = false;
      const SupportedActivity theirs =
          GetNeighborSupportedActivity(*neighbor, direction, neighborAcceptsInput);
      if (TileSupportedActivityMethods::CanBeOutput(mine) &&
          TileSupportedActivityMethods::CanBeInput(theirs) && neighborAcceptsInput && mayOutput) {
        outputs.push_back(neighbor);
      }
      // The neighbour's own output sides are its business when it computes its outputs.
      if (TileSupportedActivityMethods::CanBeInput(mine) && mayInput &&
          TileSupportedActivityMethods::CanBeOutput(theirs)) {
        inputs.push_back(neighbor);
      }
    }
  }
  if (!inputs.empty()) _activityInputs = std::move(inputs);
  if (!outputs.empty()) _activableOutputs = std::move(outputs);
}

Tile::SupportedActivity Tile::GetNeighborSupportedActivity(Tile& neighbor, TileDirection worldDirection,
                                                           bool& acceptsInput) {
  const TileDirection towardsThis = TileDirectionUtils::GetOppositeDirection(worldDirection);
  const SupportedActivity answer = neighbor.GetSupportedActivityInDirection(*this, towardsThis);
  if (answer == SupportedActivity::None) {
    acceptsInput = false;
    return SupportedActivity::None;
  }
  acceptsInput = neighbor.activityInputDirections.Has(neighbor.GetLocalTileDirection(towardsThis));
  return DoActivationLevelsMatch(neighbor) ? answer : SupportedActivity::None;
}

bool Tile::DoActivationLevelsMatch(const Tile& neighbor) const {
  const int neighborMinimum = neighbor.GetMinimumTileLevelForActivation();
  const int neighborMaximum = neighbor.GetMaximumTileLevelForActivation();
  return IsWithin(GetMinimumTileLevelForActivation(), neighborMinimum, neighborMaximum) ||
         IsWithin(GetMaximumTileLevelForActivation(), neighborMinimum, neighborMaximum);
}

std::vector<Tile*> Tile::GetPoweredTiles() const {
  std::vector<Tile*> powered;
  if (_activableOutputs) powered = *_activableOutputs;
  for (Tile* output : additionalActivableOutputs) {
    if (output) powered.push_back(output);
  }
  return powered;
}

void Tile::ActivateOutputs(bool permanentActivation) {
  if (_areOutputsActive) return;
  _areOutputsActive = true;
  // Indexed: hooks run inside the loop and may wire more.
  if (_activableOutputs) {
    for (std::size_t i = 0; i < _activableOutputs->size(); ++i) {
      Tile* output = (*_activableOutputs)[i];
      if (CanChangeTileActivity(*output)) output->Activate(*this, permanentActivation);
    }
  }
  for (std::size_t i = 0; i < additionalActivableOutputs.size(); ++i) {
    Tile* output = additionalActivableOutputs[i];
    if (output && CanChangeTileActivity(*output)) output->Activate(*this, permanentActivation);
  }
}

void Tile::DeactivateOutputs() {
  if (!_areOutputsActive) return;
  _areOutputsActive = false;
  if (_activableOutputs) {
    for (std::size_t i = 0; i < _activableOutputs->size(); ++i) {
      Tile* output = (*_activableOutputs)[i];
      if (CanChangeTileActivity(*output)) output->Deactivate(*this);
    }
  }
  for (std::size_t i = 0; i < additionalActivableOutputs.size(); ++i) {
    Tile* output = additionalActivableOutputs[i];
    if (output && CanChangeTileActivity(*output)) output->Deactivate(*this);
  }
}

bool Tile::IsActiveInput(const Tile& other) const {
  if (!_activityInputs) return true;
  return std::find(_activityInputs->begin(), _activityInputs->end(), &other) != _activityInputs->end();
}

bool Tile::IsActivableOutput(const Tile& other) const {
  if (!_activableOutputs) return true;
  return std::find(_activableOutputs->begin(), _activableOutputs->end(), &other) != _activableOutputs->end();
}

void Tile::Activate(Tile& sourceTile, bool permanentActivation) {
  if (!IsActiveInput(sourceTile)) return;
  const bool wasActive = IsActive();
  _activeInputTiles.insert(&sourceTile);
  // Counted every time, also for a source already in the set.
  if (permanentActivation) ++_permanentActiveInputsCount;
  OnTileActivityChanged(IsActive(), _permanentActiveInputsCount > 0, wasActive);
}

void Tile::Deactivate(Tile& sourceTile) {
  if (!IsActiveInput(sourceTile)) return;
  const bool wasActive = IsActive();
  _activeInputTiles.erase(&sourceTile);
  // The permanent count stays: a permanently activated tile remains so for the rest of the level.
  OnTileActivityChanged(IsActive(), _permanentActiveInputsCount > 0, wasActive);
}

bool Tile::CanChangeTileActivity(const Tile& destination) const {
  // Never back towards the tile that is powering this one.
  return !_activeInputTiles.contains(&destination);
}

void Tile::ObserveTileLevel(Tile* tile) {
  if (tile) tile->_tileLevelObservers.push_back(this);
}

void Tile::TileLevelHasChanged() {
  for (std::size_t i = 0; i < _tileLevelObservers.size(); ++i)
    _tileLevelObservers[i]->OnObservedTileLevelChanged(*this);
}

}  // namespace game::board
