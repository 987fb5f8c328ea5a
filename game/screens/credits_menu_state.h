// The credits: who made the game, the libraries and fonts it stands on with their licences, and where
// its music comes from, rolling up the screen, faster while a finger rests on it. From the options they
// loop until closed; at the end of a chapter they open with a line for the chapter done, the camera
// rising, run once and close by themselves into the chapters screen.
#pragma once

#include <vector>

#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/screens/game_state.h"

namespace game::screens {

class CreditsMenuState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::scene::Object* content = nullptr;
  engine::ui::Text* logo = nullptr;
  engine::ui::Text* companyNameLabel = nullptr;
  engine::ui::Text* authorsHeaderLabel = nullptr;
  engine::ui::Text* authorsLabel = nullptr;
  engine::ui::Text* specialThanksHeaderLabel = nullptr;
  engine::ui::Text* specialThanksLabel = nullptr;
  engine::ui::Text* musicHeaderLabel = nullptr;
  engine::ui::Text* musicLabel = nullptr;
  engine::ui::Text* closingLabel = nullptr;
  engine::ui::Text* chapterEndLabel = nullptr;
  engine::scene::Object* chapterEndFiller1 = nullptr;
  engine::scene::Object* chapterEndFiller2 = nullptr;
  // Canvas units a second.
  float scrollSpeed = 100.0f;
  float touchedScrollSpeedMultiplier = 2.0f;
  float menuCameraOffset = 20.0f;
  // After the last line has gone, in chapter-end mode.
  static constexpr float CLOSE_DELAY = 1.0f;

  static constexpr const char* SCREEN_NAME = "credits";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;

  // Called before the screen opens at the end of a chapter.
  void SetChapterEndMode() { _chapterEndMode = true; }
  bool IsChapterEndMode() const { return _chapterEndMode; }
  void OnCloseButton();

  // How far the column has risen, in canvas units, and how tall it is.
  float GetContentY() const { return _contentY; }
  float GetContentHeight() const { return _contentHeight; }
  float GetScrollSpeed() const { return _scrollSpeed * _scrollSpeedMultiplier; }
  // Every text of the language data this screen shows, by its key, with its widget.
  std::vector<TextWidget> GetTextWidgets() const override;

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnUpdateState() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void CloseCreditsMenu();
  void DelayedCloseCreditsMenu();
  void SetTexts();
  void SetChapterEnd();
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  // Stacks the column's lines from the top and returns its height.
  float LayOutContent();
  void SetContentY(float y);
  engine::time::Routine AccelerateCredits();
  engine::time::Routine CloseCreditsWorker();

  bool _chapterEndMode = false;
  float _originalCameraY = 0.0f;
  float _originalContentY = 0.0f;
  float _restartContentY = 0.0f;
  float _contentHeight = 0.0f;
  float _contentY = 0.0f;
  float _scrollSpeed = 0.0f;
  float _scrollSpeedMultiplier = 1.0f;
  bool _scrollCredits = false;
  bool _closing = false;
  engine::time::RoutineHandle _closeCreditsWorker{};
  engine::time::RoutineHandle _accelerateWorker{};
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::scene::Object* _viewport = nullptr;
  std::vector<engine::scene::Object*> _lines;
};

}  // namespace game::screens
