// The interface's icons, drawn by our own code as vector shapes in white on a 24 × 24 box, so buttons
// tint them with the colour preset and show them sharp at any size. Each is made once and shared.
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/vector_shape.h"

namespace engine::ui {

enum class Icon {
  Restart,     // a circular arrow: play the level again
  RotateLeft,  // an arrow bending left over a tile: turn the view
  RotateRight,
  Levels,        // a grid of tiles: the levels menu
  Options,       // a gear
  Encyclopedia,  // an open book
  Close,         // a cross
  Back,          // an arrow pointing left
  Previous,      // a chevron pointing left
  Next,          // a chevron pointing right
  Lock,          // a padlock: a level not reached yet
  Skipped,       // two chevrons running right: a level passed over
  Chapters,      // two tiles, one above the other: the level sets
  Undo,          // an arrow turning back to the left: take the last move back
  Hint,          // a light bulb: show the next move
  Count,
};

std::shared_ptr<const VectorShape> GetIcon(Icon icon);
// The icon's name as written in code ("Restart", "RotateLeft"), for tools and messages.
std::string_view GetIconName(Icon icon);

}  // namespace engine::ui
