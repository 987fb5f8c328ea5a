#include "game/mechanisms/puzzle_transmitter_tile.h"

#include <unordered_set>

#include "game/mechanisms/mechanism_part.h"
#include "game/mechanisms/puzzle_tile.h"

namespace game::mechanisms {

using board::TileDirection;

PuzzleTransmitterTile::PuzzleTransmitterTile() = default;

PuzzleTransmitterTile::~PuzzleTransmitterTile() = default;

board::Tile::SupportedActivity PuzzleTransmitterTile::GetSupportedActivityInDirection(
    Tile& /*tile*/, TileDirection /*tileDirection*/) {
  return SupportedActivity::Output;
}

void PuzzleTransmitterTile::OnSetup() {
  engine::scene::Object& owner = GetObject();
  const float top = static_cast<float>(tileHeight) - 0.5f;
  EnsureMechanismPart(conductor, owner, "Conductor", "PuzzleConductor", glm::vec3(0.0f, top, 0.0f));
  _activityToggler = std::make_unique<animation::ActivityShaderToggler>();
  _activityToggler->firstToggleDuration = deactivationDuration;
  _activityToggler->secondToggleDuration = activationDuration;
  _activityToggler->OverrideTarget(*conductor);
  _activityToggler->SetupFixed(owner, false);
  _activityToggler->SetInitialState(true);
  // Attached after the initial state, so only a real lighting powers the outputs.
  _activityToggler->SetOnFinished([this](bool isFirstActive) {
    if (!isFirstActive) ActivateOutputs(true);
  });
  RegisterGroup();
}

void PuzzleTransmitterTile::RegisterGroup() {
  _activePuzzles = 0;
  std::unordered_set<const Tile*> visited;
  std::vector<Tile*> pending{this};
  // Depth first, each tile's neighbours Left, Top, Right, Bottom; only puzzle tiles carry it on.
  while (!pending.empty()) {
    Tile* current = pending.back();
    pending.pop_back();
    std::vector<Tile*> found;
    for (const TileDirection direction :
         {TileDirection::Left, TileDirection::Top, TileDirection::Right, TileDirection::Bottom}) {
      const TileList* neighbors = current->GetNeighborsForDirection(direction);
      if (!neighbors) continue;
      for (Tile* neighbor : *neighbors) {
        auto* puzzle = dynamic_cast<PuzzleTile*>(neighbor);
        if (!puzzle || !visited.insert(puzzle).second) continue;
        puzzle->SetTransmitter(this);
        // A tile that starts without parts has crumbled already.
        if (puzzle->GetPartsLeft() > 0) ++_activePuzzles;
        found.push_back(puzzle);
      }
    }
    // Pushed in reverse so the first one found is searched first.
    pending.insert(pending.end(), found.rbegin(), found.rend());
  }
  _groupSize = static_cast<int>(visited.size());
}

void PuzzleTransmitterTile::OnPuzzleDeactivated() {
  if (_activePuzzles <= 0) return;
  if (--_activePuzzles > 0) return;
  _activityToggler->SetSecond();
  PlayWireSfx(sfx);
}

}  // namespace game::mechanisms
