// The longest frame of the game as a player starts it on the desktop: the loader, the main content
// coming in behind it, level 001 dropping in and played to its end with its stored solution, while the
// sounds are made behind it.
#pragma once

namespace cli {

// Milliseconds of the longest frame (the game's update and building its draw list).
double MeasureStartUpMaxFrameMs();

}  // namespace cli
