// The figure of the levels menu: a frame of the game with the menu open over 300 unlocked levels while
// a finger drags the level strip to and fro, so the strip's buttons keep going round.
#pragma once

namespace cli {

// The 99th percentile of the frame's processor time in milliseconds (the game's update, then the draw
// list to the null renderer) over 600 frames of dragging.
double MeasureLevelsMenuFrameMsP99();

}  // namespace cli
