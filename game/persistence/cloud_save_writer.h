// What the saved game asks of the game services after every full save: write the cloud copy. The game
// services manager registers itself with the saved game; it does nothing unless the player is signed in.
#pragma once

namespace game::persistence {

class ICloudSaveWriter {
 public:
  virtual ~ICloudSaveWriter() = default;
  // Takes the saved game's cloud record (GetCloudSavedGameData) and stores it with the provider.
  virtual void SaveGameToCloud() = 0;
};

}  // namespace game::persistence
