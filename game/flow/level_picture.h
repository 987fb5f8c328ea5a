// A chosen moment of a level, the same for the app's screenshots and the render tests: the level has
// appeared, scripted swipes have played, the view has made its quarter turns, a colour preset (the
// level's own unless another is asked for) has blended in fully, and some more frames have run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game::flow {

class LevelSession;

struct LevelPicture {
  // L, T, R and B letters, or whatever `playScript` plays.
  std::string moves;
  // Plays the moves; the session's own PlayScript (swipes and waits) when empty. The screens hand in
  // theirs, which also taps widgets.
  std::function<bool(LevelSession& session, std::string_view moves, std::string& error)> playScript;
  // Quarter turns of the view: left for positive, right for negative.
  int rotate = 0;
  // A colour preset shown instead of the level's own; below 0 keeps the level's.
  int preset = -1;
  // Frames run at the end, at the session's frame time.
  int frames = 30;
};

// Brings the session's loaded level to that moment; false with the reason (a stuck move, no such
// preset).
bool PrepareLevelPicture(LevelSession& session, const LevelPicture& picture, std::string& error);

}  // namespace game::flow
