// How fast the game runs headless: simulated seconds per wall-clock second of a scripted session.
#pragma once

namespace cli {

// 200 scripted moves on a corridor level, back and forth, through the real frame loop.
double MeasureSimSpeed();
// The stored solution of the sample level with every machine (belts, pusher, lift, platform), played
// from a fresh load several times, through the real frame loop.
double MeasureMechanismsSimSpeed();
// The same on the sample level with every workshop kind, teleports and puzzle tiles, each move played
// once the board is at rest.
double MeasureAllKindsSimSpeed();

}  // namespace cli
