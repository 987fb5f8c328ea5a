// The tool shelf: Zimbor puts his tool on it by rolling past with the tool over the shelf, and the
// shelf keeps it. It holds one tool; a tool Zimbor does not carry, or Zimbor standing on his tool on
// the shelf, is left alone.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ToolShelfTile : public board::Tile {
 public:
  // Authored. Played when the shelf takes a tool.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  // One tool, on an empty shelf.
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;

 protected:
  void OnToolEntered() override;
};

}  // namespace game::mechanisms
