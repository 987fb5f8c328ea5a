// One numbered button of the levels menu's strip: a rounded frame with the entry's number, or a padlock
// for the level not reached yet, or two chevrons for a level the player skipped; a small star in its
// corner marks a level solved without hints. The strip moves it from
// end to end and renumbers it as it scrolls; it fades with the strip's edges and takes taps only while
// it is nearly opaque, so the two fading edge slots cannot be tapped.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_group.h"

namespace game::screens {

class LevelsScrollbar;

class LevelsScrollbarButton : public engine::scene::Behaviour {
 public:
  enum class Type { Regular = 0, Locked = 1, Skipped = 2 };

  // Authored.
  glm::vec4 regularFrameColor{0.05f, 0.06f, 0.12f, 0.6f};
  glm::vec4 activeLevelFrameColor{1.0f, 1.0f, 1.0f, 0.95f};
  glm::vec4 regularTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 activeLevelTextColor{0.07f, 0.08f, 0.14f, 1.0f};
  engine::ui::Button* button = nullptr;
  engine::ui::UiRenderer* backgroundImage = nullptr;
  engine::ui::Text* levelLabel = nullptr;
  engine::ui::UiRenderer* lockedImage = nullptr;
  engine::ui::UiRenderer* skippedImage = nullptr;
  engine::ui::UiRenderer* noHintsImage = nullptr;
  engine::ui::WidgetGroup* canvasGroup = nullptr;

  // Taps above this opacity only: the fading edges show where the strip goes on, they are not targets.
  static constexpr float MIN_TAPPABLE_OPACITY = 0.9f;

  // A button object `size` square under `content`, with its frame, label and both pictures.
  static LevelsScrollbarButton& Create(engine::scene::Object& content, const std::string& name, float size);

  void SetLevelsScrollbar(LevelsScrollbar* scrollbar) { _levelsScrollbar = scrollbar; }
  void SetLevelIndex(int levelIndex, const std::string& labelText, Type type);
  int GetLevelIndex() const { return _levelIndex; }
  Type GetType() const { return _type; }
  // The star shows on a numbered entry only.
  void SetSolvedWithoutHints(bool solved);
  bool IsMarkedSolvedWithoutHints() const { return _solvedWithoutHints && _type == Type::Regular; }
  bool IsLocked() const { return _type == Type::Locked; }
  bool HasRegularColors() const { return _hasRegularColors; }
  void SetRegularColors();
  void SetActiveLevelColors();
  void SetOpacity(float opacity);
  float GetOpacity() const { return canvasGroup ? canvasGroup->alpha : 1.0f; }
  bool IsInteractable() const { return _isInteractable; }

  // Its left edge in the strip's content, in canvas units.
  float GetX() const { return _x; }
  void SetX(float x);

 private:
  void SetInteractable(bool interactable);
  void UpdateVisuals();
  void UpdateImages();
  void OnClicked();

  int _levelIndex = 1;
  Type _type = Type::Regular;
  bool _hasRegularColors = true;
  bool _solvedWithoutHints = false;
  bool _isInteractable = true;
  float _x = 0.0f;
  float _size = 150.0f;
  LevelsScrollbar* _levelsScrollbar = nullptr;
};

}  // namespace game::screens
