// What a wardrobe tile asks of the game above the board: raise the unlocked face parts to the tile's
// values and open the wardrobe. The customisation manager implements it and hangs it on the scene; with
// nobody there a wardrobe tile is plain floor.
#pragma once

#include <array>
#include <cstdint>

namespace engine::scene {
class Scene;
}

namespace game::board {

class IWardrobeServices {
 public:
  // The thirteen unlock values in the order of the saved face record; −1 unlocks nothing.
  using Unlocks = std::array<int32_t, 13>;

  // The scene's wardrobe, or nullptr.
  static IWardrobeServices* Of(const engine::scene::Scene& scene);
  virtual ~IWardrobeServices() = default;
  // The level is about to leave: a tile entered now opens nothing.
  virtual bool IsLevelWaitingToUnload() const = 0;
  // Raises each unlocked count below the tile's value to it (saving when one rose), then opens the
  // wardrobe with Zimbor in it.
  virtual void UnlockAndOpenWardrobe(const Unlocks& unlocks) = 0;
};

}  // namespace game::board
