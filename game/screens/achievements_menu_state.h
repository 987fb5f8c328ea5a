// The achievements screen, the game's own view of what the game services keep: all fourteen
// achievements with their pictures, names and how each is earned, the earned ones in full and the rest
// behind a padlock. It reads the saved game's flags, so it works signed out as well, and closes back to
// the screen it was opened from.
#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "game/persistence/achievement_ids.h"
#include "game/presentation/colors_preset.h"
#include "game/screens/game_state.h"

namespace game::screens {

class AchievementsMenuState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Text* headerLabel = nullptr;

  static constexpr const char* SCREEN_NAME = "achievements";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  // Two columns on a phone held sideways, one upright.
  void LayOut(glm::vec2 canvasSize) override;

  // The screen to go back to; the gameplay screen when none is given.
  void SetReturnState(GameState* state) { _returnState = state; }
  void OnCloseButton();

  // Whether row k shows achievement k as earned (for tests and tools).
  bool IsShownUnlocked(int index) const;

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  struct Row {
    engine::scene::Object* object = nullptr;
    engine::ui::VectorImage* icon = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* description = nullptr;
    bool unlocked = false;
  };

  void ShowFlagsAndTexts();
  // Opened from the options screen, which brought its own colours already.
  bool IsOverOptions() const;
  // The camera's rise, from 0 (the level in view) to 1.
  void RaiseCamera(float share);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  std::array<Row, persistence::ACHIEVEMENTS_COUNT> _rows{};
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  GameState* _returnState = nullptr;
  bool _isUpright = false;
  presentation::ColorsPreset _originalColorsPreset;
};

}  // namespace game::screens
