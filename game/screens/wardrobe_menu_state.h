// The wardrobe: the camera zooms in on a row of preview cubes floating before it — the choice in the
// middle, the previous and next one on either side, a fourth sliding in while the row is dragged. Eight
// category buttons choose the part, a switch chooses between its items and its colours, arrows and
// swipes browse, a die randomises the whole face and undo steps back. Every change is worn at once;
// leaving saves the game and dresses Zimbor in the new face. The first visit opens with a short
// introduction.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_group.h"
#include "game/customisation/customization_items.h"
#include "game/customisation/zimbor_texture.h"
#include "game/screens/game_state.h"

namespace game::customisation {
class ZimborCustomizationsManager;
}

namespace game::screens {

class WardrobeMenuState : public GameState {
 public:
  using Category = customisation::CustomizationCategory;

  struct ImpostorData {
    engine::scene::Object* object = nullptr;
    std::unique_ptr<customisation::ZimborTexture> texture;
    std::shared_ptr<engine::render::Material> material;
  };
  struct ButtonData {
    engine::ui::UiRenderer* frame = nullptr;
    engine::ui::VectorImage* icon = nullptr;
  };

  static constexpr const char* SCREEN_NAME = "wardrobe";
  // Browsing keeps the pictures of the items two either side of the middle one: the cubes shown and the
  // one sliding in. A step then makes one picture, and the category's others are let go.
  static constexpr int PICTURES_REACH = 2;
  const char* GetScreenName() const override { return SCREEN_NAME; }

  // Authored (made by BuildPanel).
  engine::ui::Button* closeButton = nullptr;
  engine::ui::Button* previousItemButton = nullptr;
  engine::ui::Button* nextItemButton = nullptr;
  std::array<engine::ui::Button*, 8> categoryButtons{};  // skinButton … hairButton, in category order
  engine::ui::Button* randomizeButton = nullptr;
  engine::ui::Button* undoButton = nullptr;
  engine::ui::WidgetGroup* undoButtonCanvasGroup = nullptr;
  engine::ui::WidgetGroup* modeSelectionCanvasGroup = nullptr;
  engine::ui::Button* textureButton = nullptr;
  engine::ui::Button* colorButton = nullptr;
  engine::scene::Object* introMenu = nullptr;
  engine::ui::Button* introCloseButton = nullptr;
  engine::ui::Text* introHeader = nullptr;
  engine::ui::Text* introText = nullptr;

  // Taken from the colour preset: the buttons' colour, and white for the icon of a selected one.
  glm::vec4 regularButtonColor{1.0f};
  glm::vec4 selectedButtonColor{1.0f};
  float modeSelectionAnimationDuration = 0.3f;
  float introFadeDuration = 0.7f;
  float wardrobeMenuCameraOffset = 20.0f;
  // The row of three fits across an upright phone at this size.
  float wardrobeMenuCameraSize = 1.4f;
  float swipeMaxSpeed = 5.0f;
  float dampingMinSpeed = 1.0f;
  float autoCenterSpeed = 4.0f;
  float nextPrevDuration = 0.3f;
  float shortSwipeDuration = 0.2f;
  float impostorToCameraDistance = 5.0f;
  glm::vec3 impostorsOffScreenOffset{0.0f, -10.0f, 0.0f};
  glm::vec3 impostorsSourceOffset{0.0f, -3.0f, 0.0f};
  glm::vec3 impostorsDestinationOffset{0.0f, 0.5f, 0.0f};
  float sideImpostorOffset = 1.0f;
  float rotationDuration = 0.3f;
  // Per category, the turn (degrees about the face's right, up and out axes) that shows its part best.
  std::array<glm::vec3, 8> categoryRotations{
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 25}, {0, 0, 60}, {-25, 0, 20}, {30, 0, 20}}};
  float randomRotationRange = 5.0f;
  float randomRotationFrequency = 0.3f;
  float sideImpostorScale = 0.5f;

  void BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) override;
  void LayOut(glm::vec2 canvasSize) override;
  // Opened from the cheat dialog: the camera does not rise.
  void SetCheatMode() { _cheatMode = true; }

  // What the buttons do (each after the click sound).
  void OnCategoryButton(Category category);
  void OnModeButton(bool textureMode);
  void OnArrowButton(bool next);
  void OnRandomizeButton();
  void OnUndoButton();
  void OnIntroCloseButton();
  void OnCloseButton();

  Category GetCurrentCategory() const { return _customizationCategory; }
  bool IsTextureMode() const { return _textureMode; }
  int GetItemIndex() const { return _itemIndex; }

 protected:
  void OnStateEntered() override;
  void OnStateActivating(float progress) override;
  void OnStateActivated() override;
  void OnStateDeactivated() override;
  void OnStateLeaving(float progress) override;
  void OnStateLeft() override;
  void OnUpdateState() override;
  void OnBackButton() override;
  void OnColorsPresetUpdate(const presentation::ColorsPreset& preset) override;

 private:
  customisation::ZimborCustomizationsManager* Customizations() const;
  void FirstHalf(float p, bool activating);
  void SecondHalf(float p, bool activating);
  void BuildImpostors();
  void DestroyImpostors();
  void PlaceImpostors(const glm::vec3& centre);
  void PlaceImpostor(ImpostorData& impostor, const glm::vec3& position, float offset);
  void SelectCategory(Category category, bool textureMode);
  void ColorButtons();
  void SetupItems();
  void SetupItem(ImpostorData& impostor, int delta);
  void ChooseItem();
  void ReloadPictures();
  void Browse(float dt);
  void WrapOffset();
  void StartArrowStep(bool next);
  void UpdateRotation(float dt);
  void SetModeSelectionShown(bool shown);
  void SetUndoShown(bool shown);
  void SetIntroShown(bool shown);
  void UpdateFades(float dt);
  void SetWidgetsColors(const presentation::ColorsPreset& preset);

  customisation::ZimborCustomizationsManager* _customizations = nullptr;
  Category _customizationCategory = Category::Skin;
  bool _textureMode = true;
  bool _isColorizationSupported = true;
  bool _categorySelected = false;
  int _itemIndex = 1;
  bool _isAnimating = false;
  float _arrowFrom = 0.0f;
  float _arrowTo = 0.0f;
  float _arrowTime = 0.0f;
  bool _cheatMode = false;
  bool _setupImpostors = true;
  ImpostorData _mainImpostor, _leftImpostor, _rightImpostor, _newImpostor;
  bool _isNewImpostorActive = false;
  bool _isNewImpostorOnLeft = false;
  glm::vec3 _impostorsSourcePosition{0.0f};
  glm::vec3 _impostorsDestinationPosition{0.0f};
  glm::vec3 _currentImpostorsPosition{0.0f};
  glm::vec3 _cameraSpaceSideImpostorOffset{1.0f, 0.0f, 0.0f};
  glm::quat _cameraDirectionRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _worldToCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _sourceRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float _rotationTime = 1.0f;
  glm::quat _currentRandomRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _wobbleFrom{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _wobbleTo{1.0f, 0.0f, 0.0f, 0.0f};
  float _wobbleProgress = 0.0f;
  bool _wobbling = false;
  bool _isTouchActive = false;
  glm::vec2 _originalTouchPosition{0.0f};
  glm::vec2 _previousTouchPosition{0.0f};
  double _touchTime = 0.0;
  glm::vec2 _screenSizeInv{1.0f};
  glm::vec2 _normalizedToWorldSpace{1.0f};
  float _offsetX = 0.0f;
  float _rawOffsetX = 0.0f;
  float _inputVelocity = 0.0f;
  float _originalCameraY = 0.0f;
  float _originalCameraSize = 1.0f;
  presentation::ColorsPreset _originalColorsPreset;
  // Fades of the mode switch, the undo button and the introduction: where each is going and how far.
  float _modeSelectionAlpha = 0.0f;
  bool _modeSelectionShown = false;
  float _undoAlpha = 0.0f;
  bool _undoShown = false;
  float _introAlpha = 0.0f;
  bool _introShown = false;
  std::array<ButtonData, 8> _categoryButtonData{};
  ButtonData _textureButtonData, _colorButtonData;
  std::array<engine::ui::VectorImage*, 4> _presetTintedIcons{};
  engine::ui::UiRenderer* _introBackground = nullptr;
};

}  // namespace game::screens
