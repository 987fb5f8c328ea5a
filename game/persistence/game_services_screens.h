// What the game services tell the screens: the player signed in or out (the options screen shows the
// matching buttons), and the achievements view is asked for. The screen machine implements it.
#pragma once

namespace game::persistence {

class IGameServicesScreens {
 public:
  virtual ~IGameServicesScreens() = default;
  virtual void SocialServicesSignedIn() = 0;
  virtual void SocialServicesSignedOut() = 0;
  // Opens the game's own achievements screen.
  virtual void ShowAchievementsView() = 0;
};

}  // namespace game::persistence
