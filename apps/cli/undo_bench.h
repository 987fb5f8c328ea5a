// What an undo costs: the level rebuilt out of sight and its moves played again, in the frame the
// player asked in.
#pragma once

namespace cli {

// 100 undos in a row on the shipped level with the longest stored solution, played up to its last
// move under the game's screens, each undone move rolled again before the next undo so every undo
// replays the whole way; the 99th percentile of their real milliseconds (a negative number when the
// level does not play).
double MeasureUndoMsP99();

}  // namespace cli
