/*
 * Works on a level the session has already loaded, applying one step at a time and stopping at the
 * first that fails. What was already played or turned then stays applied, so a false return does
 * not mean the session is untouched.
 */
#include "game/flow/level_picture.h"

#include <cstdlib>

#include "game/flow/level_session.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"

namespace game::flow {

bool PrepareLevelPicture(LevelSession& session, const LevelPicture& picture, std::string& error) {
  if (!picture.moves.empty()) {
    const bool played = picture.playScript ? picture.playScript(session, picture.moves, error)
                                           : session.PlayScript(picture.moves, error);
    if (!played) return false;
  }
  if (presentation::CameraController* camera = session.GetMainContent().cameraController) {
    // The sign picks the side and the size the count: -2 makes two right turns, each committed
    // before the next begins.
    for (int turn = 0; turn < std::abs(picture.rotate); ++turn) {
      picture.rotate > 0 ? camera->RotateLeft() : camera->RotateRight();
      camera->CommitRotation();
    }
  }
  if (presentation::ColorsManager* colors = session.GetMainContent().colors) {
    const int count = static_cast<int>(colors->presets.size());
    // With three presets, 3 is refused as outside "0 to 2", while -1 passes and leaves the level's
    // own.
    if (picture.preset >= count) {
      error = "there is no colour preset " + std::to_string(picture.preset) + " (0 to " +
              std::to_string(count - 1) + ")";
      return false;
    }
    if (picture.preset >= 0) colors->SetPreset(picture.preset);
    // The level's own mood blends in as it loads; the picture shows it reached.
    session.RunUntil([colors] { return !colors->IsBlending(); });
  }
  session.RunFrames(picture.frames);
  return true;
}

}  // namespace game::flow
