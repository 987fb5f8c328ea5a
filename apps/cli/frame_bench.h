// The figures of one frame of the game on the largest shipped level, with a chapter finale's scenery
// (where the level has none of its own) and the image effect on: what the processor spends on a frame
// (the game's update, then building and submitting the draw list to the null renderer) and how many
// draw calls the GL renderer issues for it.
#pragma once

#include <filesystem>

namespace cli {

// The sample level of content/levels/samples with the most tiles; empty when there is none.
std::filesystem::path FindLargestSampleLevel();
// The level with the most tiles of content/levels and its samples.
std::filesystem::path FindLargestShippedLevel();

// The 99th percentile of the frame's processor time in milliseconds, over at least 600 frames in which
// Zimbor keeps playing the level's stored solution.
double MeasureFrameCpuMsP99();

// Draw calls of one frame with the GL renderer offscreen; the null renderer's count (said so on the
// error stream) where no GL context can be made.
int CountDrawCalls();

}  // namespace cli
