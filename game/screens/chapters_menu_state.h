// The chapters screen: the level gives way to the chapters level, a small board with one place per
// level set, and the set's label stands above each place. Tapping a label, or rolling Zimbor onto a
// set's place, chooses that set and goes back to the levels menu with its levels. It opens from the
// levels menu once the puzzles are open, and after the credits that end a chapter.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/animation/canvas_group_toggler.h"
#include "game/common/levels_type.h"
#include "game/screens/game_state.h"

namespace game::flow {
class GameController;
}

namespace game::screens {

class ChapterButtonLocation;

class ChaptersMenuState : public GameState {
 public:
  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::scene::Object* chapters = nullptr;
  engine::ui::Button* storyButton = nullptr;
  engine::ui::Button* puzzlesButton = nullptr;
  float levelAnimationSpeedMultiplier = 2.0f;
  float labelsShowingDuration = 0.3f;
  float labelsHidingDuration = 0.3f;

  static constexpr const char* SCREEN_NAME = "chapters";
  const char* GetScreenName() const override { return SCREEN_NAME; }

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;

  // The chapter-end credits close into this screen: the finished level goes at once, unhidden.
  void SetAfterChapterEndMode() { _afterChapterEndMode = true; }
  void OnCloseButton();
  void OnChapterButton(common::LevelsType levelsType);

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnUpdateState() override;
  void OnLevelShown(int levelIndex) override;
  void OnLevelHiding() override;
  void OnBackButton() override { OnCloseButton(); }
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  void SetTexts();
  void SetButtonText(engine::ui::Button* button, const std::string& text);
  void ShowLabels();
  void HideLabels();
  void SetupLabelPosition(const ChapterButtonLocation& location, engine::ui::Button* button);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);
  // Zimbor standing still on a set's place chooses it.
  void CheckZimborOnLocation();
  bool IsLevelLoading() const;

  flow::GameController* _controller = nullptr;
  bool _afterChapterEndMode = false;
  bool _chosen = false;
  animation::CanvasGroupToggler _labelsToggler;
  engine::ui::UiRenderer* _closeButtonImage = nullptr;
  engine::ui::Text* _storyButtonText = nullptr;
  engine::ui::Text* _puzzlesButtonText = nullptr;
};

}  // namespace game::screens
