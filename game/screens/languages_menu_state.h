// The language choice: five flags with each language's own name below, one tap to choose. It opens on
// the very first launch before any level (the back key then starts the game in the current language)
// and later from the options screen, which it returns to. The choice is kept in the saved game.
#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/setting_choices.h"
#include "game/presentation/colors_preset.h"
#include "game/screens/game_state.h"

namespace game::screens {

class LanguagesMenuState : public GameState {
 public:
  using SupportedLanguages = persistence::SupportedLanguages;

  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* englishButton = nullptr;
  engine::ui::Button* frenchButton = nullptr;
  engine::ui::Button* polishButton = nullptr;
  engine::ui::Button* russianButton = nullptr;
  engine::ui::Button* germanButton = nullptr;

  static constexpr const char* SCREEN_NAME = "languages";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  // Five flags in a row on a phone held sideways, in rows of two and three upright.
  void LayOut(glm::vec2 canvasSize) override;

  // Opened from the options screen: it shows its close button and goes back there.
  void SetInOptionsMenu() { _inOptionsMenu = true; }
  void OnLanguageButton(SupportedLanguages language);
  void OnCloseButton();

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
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  presentation::ColorsPreset _originalColorsPreset;
  bool _inOptionsMenu = false;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  std::array<engine::ui::Text*, 5> _languageLabels{};
  std::array<engine::ui::Button*, 5> _buttons{};
  std::array<engine::ui::Image*, 5> _flags{};
};

}  // namespace game::screens
