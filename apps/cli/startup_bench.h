// The longest frame of the game as a player starts it on the desktop for the first time: the loader, the
// main content coming in behind it, the language chosen, level 001 dropping in and played to its end
// with its stored solution, until 002 has come in, while the sounds are made behind it.
#pragma once

namespace cli {

// Milliseconds of the longest frame (the game's update and building its draw list).
double MeasureStartUpMaxFrameMs();

}  // namespace cli
