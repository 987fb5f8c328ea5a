// How fast the game runs headless: simulated seconds per wall-clock second of a scripted session.
#pragma once

namespace cli {

// 200 scripted moves on a corridor level, back and forth, through the real frame loop.
double MeasureSimSpeed();

}  // namespace cli
