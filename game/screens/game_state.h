// One screen of the game (gameplay, the languages choice, and the menus to come): it owns one panel of
// the interface and hears, through hooks that do nothing here, its hand-over in and out, the frame,
// the level notifications, the back key and the colour changes. The screen machine drives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_group.h"
#include "game/presentation/colors_preset.h"

namespace game::flow {
struct MainContent;
}

namespace game::screens {

class GameState : public engine::scene::Behaviour {
 public:
  enum class State : int32_t {
    Left = 0,
    Entered = 1,
    Activating = 2,
    Active = 3,
    Deactivated = 4,
    Leaving = 5
  };

  // The screen's panel (may be absent); its widget group carries the panel's opacity and input.
  void SetMenu(engine::scene::Object* menu);
  engine::scene::Object* GetMenu() const { return _menu.Get(); }

  // The machine's entry points: the lifecycle ones set the state first, then call the hook.
  void StateEntered();
  void StateActivating(float progress);
  void StateActivated();
  void StateDeactivated();
  void StateLeaving(float progress);
  void StateLeft();
  void UpdateState() { OnUpdateState(); }
  void LevelShowing(int levelIndex) { OnLevelShowing(levelIndex); }
  void LevelShown(int levelIndex) { OnLevelShown(levelIndex); }
  void LevelHiding() { OnLevelHiding(); }
  void BackButton() { OnBackButton(); }
  void ColorsPresetUpdate(const presentation::ColorsPreset& preset) { OnColorsPresetUpdate(preset); }
  void SocialServicesSignedIn() { OnSocialServicesSignedIn(); }
  void SocialServicesSignedOut() { OnSocialServicesSignedOut(); }

  // Builds the screen's panel on the screens' canvas; `main` gives what the screen works with.
  virtual void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
    (void)canvas;
    (void)main;
  }
  // Places the panel's parts for the canvas's size (a phone upright or sideways).
  virtual void LayOut(glm::vec2 canvasSize) { (void)canvasSize; }

  // Each text of the language data the screen shows, by its key in a language file
  // ("options.sounds"), with the widget it is shown in: what the texts must fit.
  struct TextWidget {
    std::string key;
    engine::ui::Text* widget = nullptr;
    // Rolls through the screen (the credits): only its width must fit.
    bool scrolls = false;
  };
  // The texts of the page shown now.
  virtual std::vector<TextWidget> GetTextWidgets() const { return {}; }
  // A screen of several pages (the options' basic and advanced ones) shows one at a time.
  virtual int GetPagesCount() const { return 1; }
  // At once, without its animation.
  virtual void ShowPage(int page) { (void)page; }

  State GetCurrentState() const { return _state; }
  // The name the command line and the tests know the screen by.
  virtual const char* GetScreenName() const = 0;

 protected:
  virtual void OnStateEntered() {}
  virtual void OnStateActivating(float progress) { (void)progress; }
  virtual void OnStateActivated() {}
  virtual void OnStateDeactivated() {}
  virtual void OnStateLeaving(float progress) { (void)progress; }
  virtual void OnStateLeft() {}
  virtual void OnUpdateState() {}
  virtual void OnLevelShowing(int levelIndex) { (void)levelIndex; }
  virtual void OnLevelShown(int levelIndex) { (void)levelIndex; }
  virtual void OnLevelHiding() {}
  virtual void OnBackButton() {}
  virtual void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) { (void)preset; }
  virtual void OnSocialServicesSignedIn() {}
  virtual void OnSocialServicesSignedOut() {}

  // Each does nothing while its target is absent.
  void EnableMenu();
  void DisableMenu();
  void EnableWidgets();
  void DisableWidgets();
  void SetWidgetsOpacity(float opacity);

 private:
  State _state = State::Left;
  engine::WeakRef<engine::scene::Object> _menu;
  engine::WeakRef<engine::ui::WidgetGroup> _canvasGroup;
};

}  // namespace game::screens
