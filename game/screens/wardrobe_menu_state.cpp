#include "game/screens/wardrobe_menu_state.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "game/animation/ease.h"
#include "game/customisation/zimbor_customizations_manager.h"
#include "game/customisation/zimbor_face_mesh.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/camera_controller.h"
#include "game/presentation/colors_manager.h"
#include "game/screens/game_states_manager.h"
#include "game/screens/screen_widgets.h"
#include "game/screens/wardrobe_icons.h"
#include "game/texts/localization_manager.h"

namespace game::screens {

namespace {

using animation::Ease;
using customisation::ZimborCustomizationsManager;
using engine::ui::CreateIconButton;
using engine::ui::IconButton;

constexpr std::array<const char*, 8> CATEGORY_BUTTON_NAMES{"skinButton",       "mouthButton",   "eyesButton",
                                                           "eyebrowsButton",   "glassesButton", "earsButton",
                                                           "facialHairButton", "hairButton"};
constexpr float INTRO_WIDTH = 900.0f;
constexpr float INTRO_HEIGHT = 560.0f;

void PlayClick(const engine::scene::Scene& scene) {
  if (presentation::AudioController* audio = presentation::AudioController::instance(scene))
    audio->PlayClickSfx();
}

float Clamp01(float x) {
  return std::clamp(x, 0.0f, 1.0f);
}

glm::quat FromEuler(const glm::vec3& degrees) {
  return glm::quat(glm::radians(degrees));
}

// A soft white disc, tinted with the button colour behind a selected icon.
std::shared_ptr<const engine::render::Texture> SelectionDisc() {
  static const std::shared_ptr<const engine::render::Texture> DISC = [] {
    constexpr int SIZE = 96;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(SIZE * SIZE * 4), 255);
    for (int y = 0; y < SIZE; ++y) {
      for (int x = 0; x < SIZE; ++x) {
        const float d =
            glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(SIZE * 0.5f)) - SIZE * 0.5f + 1.0f;
        rgba[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] =
            static_cast<std::uint8_t>(std::lround(Clamp01(0.5f - d) * 255.0f));
      }
    }
    return std::make_shared<const engine::render::Texture>(SIZE, SIZE, std::move(rgba),
                                                           "WardrobeSelectionDisc");
  }();
  return DISC;
}

// Eases a value towards a target at a fixed rate per second.
float Approach(float value, bool up, float duration, float dt) {
  const float step = duration > 0.0f ? dt / duration : 1.0f;
  return Clamp01(value + (up ? step : -step));
}

}  // namespace

ZimborCustomizationsManager* WardrobeMenuState::Customizations() const {
  return ZimborCustomizationsManager::instance(GetScene());
}

// ---- The panel ----

void WardrobeMenuState::BuildPanel(engine::scene::Object& canvas, flow::MainContent& main) {
  (void)main;
  engine::scene::Object& menu = AddRect(canvas, "wardrobeMenu", {0.0f, 0.0f}, {1.0f, 1.0f});
  menu.AddBehaviour<engine::ui::WidgetGroup>();
  SetMenu(&menu);
  auto iconButton = [&menu](engine::scene::Object& parent, const char* name,
                            std::shared_ptr<const engine::ui::VectorShape> icon) {
    (void)menu;
    IconButton made = CreateIconButton(parent, name, std::move(icon), {0.5f, 0.5f}, glm::vec2(0.0f),
                                       glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN);
    // The disc behind a selected button's icon.
    engine::ui::Image& disc = made.object->AddBehaviour<engine::ui::Image>();
    disc.texture = SelectionDisc();
    disc.color = glm::vec4(0.0f);
    return made;
  };

  const IconButton close = iconButton(menu, "closeButton", engine::ui::GetIcon(engine::ui::Icon::Close));
  closeButton = close.button;
  closeButton->onClick.Add([this] { OnCloseButton(); });
  _presetTintedIcons[0] = close.image;
  const IconButton previous =
      iconButton(menu, "previousItemButton", engine::ui::GetIcon(engine::ui::Icon::Previous));
  previousItemButton = previous.button;
  previousItemButton->onClick.Add([this] { OnArrowButton(false); });
  _presetTintedIcons[1] = previous.image;
  const IconButton next = iconButton(menu, "nextItemButton", engine::ui::GetIcon(engine::ui::Icon::Next));
  nextItemButton = next.button;
  nextItemButton->onClick.Add([this] { OnArrowButton(true); });
  _presetTintedIcons[2] = next.image;

  for (std::size_t i = 0; i < CATEGORY_BUTTON_NAMES.size(); ++i) {
    const auto category = static_cast<Category>(i);
    const IconButton button = iconButton(menu, CATEGORY_BUTTON_NAMES[i], MakeCategoryIcon(category));
    categoryButtons[i] = button.button;
    categoryButtons[i]->onClick.Add([this, category] { OnCategoryButton(category); });
    _categoryButtonData[i] = {button.object->GetBehaviour<engine::ui::Image>(), button.image};
  }

  const IconButton randomize = iconButton(menu, "randomizeButton", MakeRandomizeIcon());
  randomizeButton = randomize.button;
  randomizeButton->onClick.Add([this] { OnRandomizeButton(); });
  _presetTintedIcons[3] = randomize.image;

  engine::scene::Object& undoGroup = AddPinned(menu, "undoButtonCanvasGroup", {0.0f, 1.0f}, {0.5f, 0.5f},
                                               glm::vec2(0.0f), glm::vec2(BUTTON_SIZE));
  undoButtonCanvasGroup = &undoGroup.AddBehaviour<engine::ui::WidgetGroup>();
  const IconButton undo = iconButton(undoGroup, "undoButton", MakeUndoIcon());
  undoButton = undo.button;
  undoButton->onClick.Add([this] { OnUndoButton(); });
  undo.rect->SetAnchoredRect({0.5f, 0.5f}, glm::vec2(0.0f), glm::vec2(BUTTON_SIZE));

  engine::scene::Object& modes =
      AddPinned(menu, "modeSelectionCanvasGroup", {0.5f, 0.0f}, {0.5f, 0.5f}, glm::vec2(0.0f),
                glm::vec2(2.0f * BUTTON_SIZE + BUTTON_GAP, BUTTON_SIZE));
  modeSelectionCanvasGroup = &modes.AddBehaviour<engine::ui::WidgetGroup>();
  const IconButton texture = iconButton(modes, "textureButton", MakeTextureModeIcon());
  textureButton = texture.button;
  textureButton->onClick.Add([this] { OnModeButton(true); });
  texture.rect->SetAnchoredRect({0.5f, 0.5f}, {-(BUTTON_SIZE + BUTTON_GAP) * 0.5f, 0.0f},
                                glm::vec2(BUTTON_SIZE));
  _textureButtonData = {texture.object->GetBehaviour<engine::ui::Image>(), texture.image};
  const IconButton color = iconButton(modes, "colorButton", MakeColorModeIcon());
  colorButton = color.button;
  colorButton->onClick.Add([this] { OnModeButton(false); });
  color.rect->SetAnchoredRect({0.5f, 0.5f}, {(BUTTON_SIZE + BUTTON_GAP) * 0.5f, 0.0f},
                              glm::vec2(BUTTON_SIZE));
  _colorButtonData = {color.object->GetBehaviour<engine::ui::Image>(), color.image};

  // The first visit's introduction: a card with a header, a few words and a close button.
  engine::scene::Object& intro =
      AddPinned(menu, "introMenu", {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(0.0f), {INTRO_WIDTH, INTRO_HEIGHT});
  intro.AddBehaviour<engine::ui::WidgetGroup>();
  _introBackground = &intro.AddBehaviour<engine::ui::UiRenderer>();
  introMenu = &intro;
  introHeader = &AddLabel(intro, "introHeader", 64.0f);
  auto* headerRect = introHeader->GetObject().GetBehaviour<engine::ui::RectTransform>();
  headerRect->anchorMin = {0.0f, 1.0f};
  headerRect->offsetMin = {40.0f, -130.0f};
  headerRect->offsetMax = {-40.0f, -30.0f};
  introText = &AddLabel(intro, "introText", 46.0f);
  auto* textRect = introText->GetObject().GetBehaviour<engine::ui::RectTransform>();
  textRect->offsetMin = {50.0f, 170.0f};
  textRect->offsetMax = {-50.0f, -140.0f};
  const IconButton introClose =
      iconButton(intro, "introCloseButton", engine::ui::GetIcon(engine::ui::Icon::Close));
  introCloseButton = introClose.button;
  introCloseButton->onClick.Add([this] { OnIntroCloseButton(); });
  introClose.rect->SetAnchoredRect({0.5f, 0.0f}, {0.0f, 30.0f + BUTTON_SIZE * 0.5f}, glm::vec2(BUTTON_SIZE));
  introClose.image->color = glm::vec4(1.0f);
  intro.SetActive(false);
  menu.SetActive(false);
}

void WardrobeMenuState::LayOut(glm::vec2 canvasSize) {
  auto place = [](engine::ui::Button* button, glm::vec2 anchor, glm::vec2 position) {
    if (!button) return;
    button->GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect(anchor, position,
                                                                                   glm::vec2(BUTTON_SIZE));
  };
  const float half = BUTTON_SIZE * 0.5f;
  place(closeButton, {1.0f, 1.0f}, {-EDGE_MARGIN - half, -EDGE_MARGIN - half});
  place(randomizeButton, {0.0f, 1.0f}, {EDGE_MARGIN + half, -EDGE_MARGIN - half});
  if (undoButtonCanvasGroup) {
    undoButtonCanvasGroup->GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect(
        {0.0f, 1.0f}, {EDGE_MARGIN + half + BUTTON_SIZE + BUTTON_GAP, -EDGE_MARGIN - half},
        glm::vec2(BUTTON_SIZE));
  }
  place(previousItemButton, {0.0f, 0.5f}, {EDGE_MARGIN + half, 0.0f});
  place(nextItemButton, {1.0f, 0.5f}, {-EDGE_MARGIN - half, 0.0f});
  // Eight categories in one row when they fit, else two rows of four.
  const float rowWidth = 8.0f * BUTTON_SIZE + 7.0f * BUTTON_GAP;
  const bool oneRow = rowWidth + 2.0f * EDGE_MARGIN <= canvasSize.x;
  const int columns = oneRow ? 8 : 4;
  const int rows = oneRow ? 1 : 2;
  for (int i = 0; i < 8; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    const float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * (BUTTON_SIZE + BUTTON_GAP);
    const float y = EDGE_MARGIN + half + static_cast<float>(rows - 1 - row) * (BUTTON_SIZE + BUTTON_GAP);
    place(categoryButtons[static_cast<std::size_t>(i)], {0.5f, 0.0f}, {x, y});
  }
  if (modeSelectionCanvasGroup) {
    const float y = EDGE_MARGIN + half + static_cast<float>(rows) * (BUTTON_SIZE + BUTTON_GAP);
    modeSelectionCanvasGroup->GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect(
        {0.5f, 0.0f}, {0.0f, y}, {2.0f * BUTTON_SIZE + BUTTON_GAP, BUTTON_SIZE});
  }
  if (introMenu) {
    introMenu->GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect(
        {0.5f, 0.5f}, glm::vec2(0.0f),
        {std::min(INTRO_WIDTH, canvasSize.x - 2.0f * EDGE_MARGIN), INTRO_HEIGHT});
  }
}

void WardrobeMenuState::SetWidgetsColors(const presentation::ColorsPreset& preset) {
  if (_presetTintedIcons[0]) _presetTintedIcons[0]->color = preset.closeButtonColor;
  for (std::size_t i = 1; i < 3; ++i) {
    if (_presetTintedIcons[i]) _presetTintedIcons[i]->color = preset.arrowButtonColor;
  }
  if (_presetTintedIcons[3]) _presetTintedIcons[3]->color = preset.buttonColor;
  if (undoButton) {
    if (auto* image = undoButton->GetObject().GetBehaviour<engine::ui::VectorImage>())
      image->color = preset.buttonColor;
  }
  regularButtonColor = preset.buttonColor;
  selectedButtonColor = glm::vec4(1.0f);
  if (introText) introText->color = preset.textColor;
  if (introHeader) introHeader->color = preset.textColor;
  if (_introBackground) _introBackground->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.92f);
  ColorButtons();
}

void WardrobeMenuState::OnColorsPresetUpdate(const presentation::ColorsPreset& preset) {
  SetWidgetsColors(preset);
}

// ---- Hand-over ----

void WardrobeMenuState::OnStateEntered() {
  _customizations = Customizations();
  EnableMenu();
  SetWidgetsOpacity(0.0f);
  DisableWidgets();
  if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene())) {
    _originalColorsPreset = colors->GetDestinationPreset();
    colors->SetWardrobePreset();
    SetWidgetsColors(colors->wardrobePreset);
  }
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene())) {
    _originalCameraY = camera->GetPosition().y;
    _originalCameraSize = camera->GetSize();
  }
  if (const engine::input::Input* input = engine::input::Input::instance) {
    _screenSizeInv = 1.0f / glm::max(glm::vec2(input->GetScreenSize()), glm::vec2(1.0f));
  }
  _setupImpostors = true;
  _itemIndex = 1;
  _offsetX = _rawOffsetX = _inputVelocity = 0.0f;
  _isTouchActive = _isAnimating = false;
  _categorySelected = false;
  _wobbling = false;
  if (_customizations) {
    _customizations->ClearUndoSteps();
    _customizations->SetKeepTexturesLoaded(true);
  }
  _undoShown = false;
  _undoAlpha = 0.0f;
  _modeSelectionShown = false;
  _modeSelectionAlpha = 0.0f;
  UpdateFades(0.0f);
  if (introMenu) introMenu->SetActive(false);
}

void WardrobeMenuState::OnStateActivating(float progress) {
  if (progress < 0.5f) {
    FirstHalf(2.0f * progress, true);
  } else {
    SecondHalf(2.0f * (progress - 0.5f), true);
  }
}

void WardrobeMenuState::OnStateLeaving(float progress) {
  const float q = 1.0f - progress;
  if (q < 2.0f / 3.0f) {
    FirstHalf(1.5f * q, false);
  } else {
    SecondHalf(3.0f * (q - 2.0f / 3.0f), false);
  }
}

void WardrobeMenuState::FirstHalf(float p, bool activating) {
  presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  if (camera) {
    const float zoom = activating ? Ease::InOutSine(p) : Ease::InOutSine(Clamp01(2.0f * p - 1.0f));
    camera->SetSize(glm::mix(_originalCameraSize, wardrobeMenuCameraSize, zoom));
    if (!_cheatMode) {
      const float rise = activating ? Ease::InOutSine(p) : Ease::InBackSlight(p);
      camera->SetY(_originalCameraY + wardrobeMenuCameraOffset * rise);
    }
    if (!activating && !_setupImpostors) PlaceImpostors(camera->GetPosition() + impostorsOffScreenOffset);
  }
  SetWidgetsOpacity(0.0f);
}

void WardrobeMenuState::SecondHalf(float p, bool activating) {
  if (activating && _setupImpostors) BuildImpostors();
  const float a = activating ? Ease::OutQuad(Clamp01(1.2f * p)) : Ease::OutQuad(p);
  if (!_setupImpostors) {
    _currentImpostorsPosition = glm::mix(_impostorsSourcePosition, _impostorsDestinationPosition, a);
    PlaceImpostors(_currentImpostorsPosition);
  }
  SetWidgetsOpacity(Ease::InOutSine(p));
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene())) {
    camera->SetSize(wardrobeMenuCameraSize);
  }
}

void WardrobeMenuState::OnStateActivated() {
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene())) {
    if (!_cheatMode) camera->SetY(_originalCameraY + wardrobeMenuCameraOffset);
    camera->SetSize(wardrobeMenuCameraSize);
  }
  SetWidgetsOpacity(1.0f);
  EnableWidgets();
  _wobbling = true;
  const persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  if (saved && saved->showWardrobeIntro) SetIntroShown(true);
  _cheatMode = false;
}

void WardrobeMenuState::OnStateDeactivated() {
  StopAllRoutines();
  if (presentation::ColorsManager* colors = presentation::ColorsManager::instance(GetScene())) {
    colors->SetPreset(_originalColorsPreset);
  }
  DisableWidgets();
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) saved->Save();
  if (_customizations) _customizations->SetKeepTexturesLoaded(false);
  if (player::Zimbor* zimbor = player::Zimbor::instance(GetScene())) {
    zimbor->RefreshTexture();
    zimbor->SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  SetIntroShown(false);
  _introAlpha = 0.0f;
  UpdateFades(0.0f);
}

void WardrobeMenuState::OnStateLeft() {
  if (presentation::CameraController* camera = presentation::CameraController::instance(GetScene())) {
    camera->SetY(_originalCameraY);
    camera->SetSize(_originalCameraSize);
  }
  DisableMenu();
  DestroyImpostors();
  if (player::Zimbor* zimbor = player::Zimbor::instance(GetScene())) zimbor->SetIsInWardrobe(false);
  if (_customizations) _customizations->UnloadAllTextures();
}

// ---- The cubes ----

void WardrobeMenuState::BuildImpostors() {
  _setupImpostors = false;
  presentation::CameraController* camera = presentation::CameraController::instance(GetScene());
  player::Zimbor* zimbor = player::Zimbor::instance(GetScene());
  if (!camera || !camera->GetCamera() || !_customizations) return;
  camera->CommitRotation();
  const engine::scene::Transform& view = camera->GetCamera()->GetObject().transform;
  const glm::vec3 forward = view.Forward();
  const glm::vec3 up = view.Up();
  // The cube's face (its +y) towards the camera, its crown (+z) up the screen.
  const glm::vec3 toCamera = -forward;
  _cameraDirectionRotation = glm::quat_cast(glm::mat3(glm::cross(toCamera, up), toCamera, up));
  _worldToCameraRotation = glm::quat_cast(glm::mat3(glm::cross(forward, up) * -1.0f, up, forward));
  const float aspect = std::max(camera->GetAspectRatio(), 0.01f);
  const float viewSize = wardrobeMenuCameraSize * camera->GetSizeCorrection();
  _normalizedToWorldSpace = {2.0f * viewSize * aspect, 2.0f * viewSize};
  const glm::vec3 base = camera->GetPosition() + forward * impostorToCameraDistance;
  _impostorsSourcePosition = base + impostorsSourceOffset;
  _impostorsDestinationPosition = _currentImpostorsPosition = base + impostorsDestinationOffset;
  _cameraSpaceSideImpostorOffset = glm::normalize(glm::cross(forward, up)) * -sideImpostorOffset;
  auto make = [&](ImpostorData& impostor, const char* name) {
    engine::scene::Object& object =
        zimbor ? zimbor->CreateWardrobeImpostor(name) : GetScene().CreateObject(name);
    auto* renderer = object.GetBehaviour<engine::render::MeshRenderer>();
    if (!renderer) renderer = &object.AddBehaviour<engine::render::MeshRenderer>();
    renderer->mesh = customisation::GetZimborFaceMesh(GetScene(), glm::vec3(0.0f, 1.0f, 0.0f));
    impostor.texture = _customizations->CreateZimborTexture();
    impostor.material = renderer->GetMaterial();
    impostor.material->SetTexture("_MainTex", impostor.texture->GetName());
    impostor.object = &object;
  };
  make(_mainImpostor, "Wardrobe Zimbor");
  make(_leftImpostor, "Wardrobe Zimbor Left");
  make(_rightImpostor, "Wardrobe Zimbor Right");
  make(_newImpostor, "Wardrobe Zimbor New");
  _newImpostor.object->SetActive(false);
  _isNewImpostorActive = false;
  _currentRotation = FromEuler(categoryRotations[0]);
  _targetRotation = _sourceRotation = _currentRotation;
  _rotationTime = rotationDuration;
  _currentRandomRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  PlaceImpostors(camera->GetPosition() + impostorsOffScreenOffset);
  SelectCategory(Category::Skin, true);
}

void WardrobeMenuState::DestroyImpostors() {
  for (ImpostorData* impostor : {&_mainImpostor, &_leftImpostor, &_rightImpostor, &_newImpostor}) {
    if (impostor->object) GetScene().Destroy(*impostor->object);
    impostor->object = nullptr;
    impostor->material.reset();
    impostor->texture.reset();
  }
  _setupImpostors = true;
}

void WardrobeMenuState::PlaceImpostor(ImpostorData& impostor, const glm::vec3& position, float offset) {
  if (!impostor.object) return;
  const float s = sideImpostorOffset;
  const float distance = std::abs(offset);
  impostor.object->transform.SetPosition(position);
  impostor.object->transform.SetLocalScale(
      glm::vec3(glm::mix(1.0f, sideImpostorScale, Clamp01(distance / s))));
  impostor.object->transform.SetRotation(_cameraDirectionRotation * _currentRotation *
                                         _currentRandomRotation);
  if (impostor.material) {
    const float alpha = distance > s ? glm::mix(1.0f, 0.0f, Clamp01((distance - s) / s)) : 1.0f;
    impostor.material->SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, alpha));
  }
}

void WardrobeMenuState::PlaceImpostors(const glm::vec3& centre) {
  const float s = sideImpostorOffset;
  const glm::vec3 slot = _cameraSpaceSideImpostorOffset;
  PlaceImpostor(_mainImpostor, centre, _offsetX);
  PlaceImpostor(_leftImpostor, centre - slot, _offsetX - s);
  PlaceImpostor(_rightImpostor, centre + slot, _offsetX + s);
  if (!_newImpostor.object) return;
  const bool show = _offsetX != 0.0f;
  const bool onLeft = _offsetX > 0.0f;
  if (show && (!_isNewImpostorActive || onLeft != _isNewImpostorOnLeft)) {
    _isNewImpostorActive = true;
    _isNewImpostorOnLeft = onLeft;
    _newImpostor.object->SetActive(true);
    SetupItem(_newImpostor, onLeft ? -2 : 2);
  } else if (!show && _isNewImpostorActive) {
    _isNewImpostorActive = false;
    _newImpostor.object->SetActive(false);
  }
  if (_isNewImpostorActive) {
    if (onLeft) {
      PlaceImpostor(_newImpostor, centre - 2.0f * slot, _offsetX - 2.0f * s);
    } else {
      PlaceImpostor(_newImpostor, centre + 2.0f * slot, _offsetX + 2.0f * s);
    }
  }
}

// ---- Categories, modes and items ----

void WardrobeMenuState::OnCategoryButton(Category category) {
  PlayClick(GetScene());
  SelectCategory(category, true);
}

void WardrobeMenuState::OnModeButton(bool textureMode) {
  PlayClick(GetScene());
  SelectCategory(_customizationCategory, textureMode);
}

void WardrobeMenuState::SelectCategory(Category category, bool textureMode) {
  if (!_customizations) return;
  if (!_customizations->DoesCategorySupportColorization(category)) textureMode = true;
  if (_categorySelected && category == _customizationCategory && textureMode == _textureMode) return;
  if (_categorySelected && _textureMode) {
    _customizations->UnloadTexturesExcept(_customizationCategory,
                                          _customizations->GetSavedItemForCategory(_customizationCategory));
  }
  _categorySelected = true;
  _customizationCategory = category;
  _textureMode = textureMode;
  _isColorizationSupported = _customizations->DoesCategorySupportColorization(category);
  _itemIndex = textureMode ? _customizations->GetSavedItemForCategory(category)
                           : _customizations->GetSavedColorItemForCategory(category);
  SetModeSelectionShown(_isColorizationSupported);
  ColorButtons();
  _customizations->LoadSavedTextures();
  if (textureMode) _customizations->LoadTexturesAround(category, _itemIndex, PICTURES_REACH);
  _sourceRotation = _currentRotation;
  _targetRotation = FromEuler(categoryRotations[static_cast<std::size_t>(category)]);
  _rotationTime = 0.0f;
  SetupItems();
}

// A selected button is its icon in the background's light on a disc of the button colour, so it reads
// in every colour preset; the others are the icon alone.
void WardrobeMenuState::ColorButtons() {
  auto paint = [this](const ButtonData& data, bool selected) {
    if (data.frame) data.frame->color = selected ? regularButtonColor : glm::vec4(0.0f);
    if (data.icon) data.icon->color = selected ? selectedButtonColor : regularButtonColor;
  };
  for (std::size_t i = 0; i < _categoryButtonData.size(); ++i) {
    paint(_categoryButtonData[i], _categorySelected && static_cast<std::size_t>(_customizationCategory) == i);
  }
  // The item switch shows the chosen category's own icon.
  const ButtonData& chosen = _categoryButtonData[static_cast<std::size_t>(_customizationCategory)];
  if (_isColorizationSupported && chosen.icon && _textureButtonData.icon) {
    _textureButtonData.icon->shape = chosen.icon->shape;
  }
  paint(_textureButtonData, _textureMode);
  paint(_colorButtonData, !_textureMode);
}

void WardrobeMenuState::SetupItem(ImpostorData& impostor, int delta) {
  if (!impostor.texture || !_customizations) return;
  const Category category = _customizationCategory;
  if (_textureMode) {
    _customizations->SetupZimborTextureItem(*impostor.texture, category, _itemIndex + delta,
                                            _customizations->GetSavedColorItemForCategory(category));
  } else {
    _customizations->SetupZimborTextureItem(
        *impostor.texture, category, _customizations->GetSavedItemForCategory(category), _itemIndex + delta);
  }
  _customizations->SetupZimborTextureExceptCategory(*impostor.texture, category);
  impostor.texture->Compose(false);
}

void WardrobeMenuState::SetupItems() {
  SetupItem(_mainImpostor, 0);
  SetupItem(_leftImpostor, -1);
  SetupItem(_rightImpostor, 1);
  if (_isNewImpostorActive) SetupItem(_newImpostor, _isNewImpostorOnLeft ? -2 : 2);
  if (_textureMode && _isColorizationSupported && _customizations) {
    SetModeSelectionShown(_customizations->DoesItemSupportColorization(_customizationCategory, _itemIndex));
  }
}

void WardrobeMenuState::ChooseItem() {
  if (!_customizations) return;
  _customizations->AddUndoStep();
  SetUndoShown(true);
  if (_textureMode) {
    _customizations->SetSavedItemForCategory(_customizationCategory, _itemIndex);
    _customizations->LoadTexturesAround(_customizationCategory, _itemIndex, PICTURES_REACH);
  } else {
    _customizations->SetSavedColorItemForCategory(_customizationCategory, _itemIndex);
  }
  SetupItems();
}

void WardrobeMenuState::ReloadPictures() {
  _itemIndex = _textureMode ? _customizations->GetSavedItemForCategory(_customizationCategory)
                            : _customizations->GetSavedColorItemForCategory(_customizationCategory);
  _customizations->UnloadAllTextures();
  if (auto* renderer = engine::render::Renderer::instance) renderer->ReleaseUnused();
  _customizations->LoadSavedTextures();
  if (_textureMode) _customizations->LoadTexturesAround(_customizationCategory, _itemIndex, PICTURES_REACH);
  SetupItems();
}

void WardrobeMenuState::OnRandomizeButton() {
  PlayClick(GetScene());
  if (!_customizations) return;
  _customizations->AddUndoStep();
  _customizations->RandomizeInSavedGame();
  SetUndoShown(true);
  ReloadPictures();
}

void WardrobeMenuState::OnUndoButton() {
  PlayClick(GetScene());
  if (!_customizations || !_customizations->Undo()) return;
  ReloadPictures();
  if (!_customizations->HasUndoSteps()) SetUndoShown(false);
}

// ---- Browsing ----

void WardrobeMenuState::OnArrowButton(bool next) {
  PlayClick(GetScene());
  StartArrowStep(next);
}

void WardrobeMenuState::StartArrowStep(bool next) {
  if (_isAnimating) return;
  _inputVelocity = 0.0f;
  _isTouchActive = false;
  _isAnimating = true;
  _arrowFrom = _offsetX;
  _arrowTo = next ? -sideImpostorOffset : sideImpostorOffset;
  _arrowTime = 0.0f;
}

void WardrobeMenuState::WrapOffset() {
  const float s = sideImpostorOffset;
  int steps = 0;
  if (std::abs(_offsetX) > s) {
    const float kept = std::fmod(_offsetX, s);
    const float removed = _offsetX - kept;
    _offsetX = kept;
    _rawOffsetX -= removed;
    steps -= static_cast<int>(std::lround(removed));
  }
  if (std::abs(_offsetX) > s * 0.5f) {
    if (_offsetX > 0.0f) {
      _offsetX -= 1.0f;
      _rawOffsetX -= 1.0f;
      steps -= 1;
    } else {
      _offsetX += 1.0f;
      _rawOffsetX += 1.0f;
      steps += 1;
    }
  }
  PlaceImpostors(_impostorsDestinationPosition + _worldToCameraRotation * glm::vec3(_offsetX, 0.0f, 0.0f));
  if (steps == 0 || !_customizations) return;
  _itemIndex = _textureMode ? _customizations->WrapItemIndex(_customizationCategory, _itemIndex + steps)
                            : _customizations->WrapColorItemIndex(_customizationCategory, _itemIndex + steps);
  ChooseItem();
}

void WardrobeMenuState::Browse(float dt) {
  const engine::input::Input* input = engine::input::Input::instance;
  if (input && input->GetTouchCount() > 0) {
    const engine::input::Touch& touch = input->GetTouch(0);
    const double now = GetScene().GetClock().UnscaledTime();
    if (touch.phase == engine::input::TouchPhase::Began) {
      const glm::vec2 normalised = touch.position * _screenSizeInv;
      const bool inside =
          normalised.x > 0.2f && normalised.x < 0.8f && normalised.y > 0.25f && normalised.y < 0.75f;
      _isTouchActive = inside && !engine::ui::Pointer::IsOverWidget(GetScene(), touch.position);
      if (_isTouchActive) {
        _inputVelocity = 0.0f;
        _rawOffsetX = _offsetX;
        _originalTouchPosition = _previousTouchPosition = touch.position;
        _touchTime = now;
      }
    } else if (_isTouchActive && touch.phase == engine::input::TouchPhase::Moved) {
      const float movement =
          (touch.position.x - _previousTouchPosition.x) * _screenSizeInv.x * _normalizedToWorldSpace.x;
      _previousTouchPosition = touch.position;
      _rawOffsetX += movement;
      _inputVelocity = dt > 0.0f ? std::clamp(movement / dt, -swipeMaxSpeed, swipeMaxSpeed) : 0.0f;
    } else if (_isTouchActive && (touch.phase == engine::input::TouchPhase::Ended ||
                                  touch.phase == engine::input::TouchPhase::Canceled)) {
      _isTouchActive = false;
      const double lasted = now - _touchTime;
      if (lasted > 0.0 && lasted <= shortSwipeDuration) {
        StartArrowStep(touch.position.x < _originalTouchPosition.x);
        return;
      }
    }
  }
  if (_isTouchActive) {
    const float maxStep = swipeMaxSpeed * dt;
    _offsetX += std::clamp(_rawOffsetX - _offsetX, -maxStep, maxStep);
  } else if (_inputVelocity != 0.0f) {
    const float sign = _inputVelocity > 0.0f ? 1.0f : -1.0f;
    _inputVelocity *= std::pow(0.135f, dt);
    if (std::abs(_inputVelocity) < dampingMinSpeed) {
      _inputVelocity = (_offsetX * sign > 0.0f) ? sign * dampingMinSpeed : 0.0f;
    }
    _offsetX += _inputVelocity * dt;
  } else {
    _offsetX = glm::mix(_offsetX, 0.0f, std::min(dt * autoCenterSpeed, 1.0f));
    if (std::abs(_offsetX) < 0.001f) _offsetX = 0.0f;
  }
  WrapOffset();
}

void WardrobeMenuState::UpdateRotation(float dt) {
  if (_rotationTime < rotationDuration) {
    _rotationTime += dt;
    const float t = rotationDuration > 0.0f ? Clamp01(_rotationTime / rotationDuration) : 1.0f;
    _currentRotation = glm::slerp(_sourceRotation, _targetRotation, Ease::InOutSine(t));
  }
  if (!_wobbling) return;
  _wobbleProgress += randomRotationFrequency * dt;
  if (_wobbleProgress >= 1.0f) {
    _wobbleProgress = 0.0f;
    _wobbleFrom = _currentRandomRotation;
    engine::random::Random& random = GetScene().GetRandom();
    const float r = randomRotationRange;
    _wobbleTo = FromEuler({random.Range(-r, r), 0.0f, random.Range(-r, r)});
  }
  _currentRandomRotation = glm::slerp(_wobbleFrom, _wobbleTo, Ease::InOutSine(_wobbleProgress));
}

void WardrobeMenuState::OnUpdateState() {
  const float dt = GetScene().GetClock().UnscaledDeltaTime();
  UpdateFades(dt);
  UpdateRotation(dt);
  if (GetCurrentState() != State::Active || _setupImpostors) return;
  if (_introShown) {
    WrapOffset();
    return;
  }
  if (_isAnimating) {
    _arrowTime += dt;
    const float t = nextPrevDuration > 0.0f ? Clamp01(_arrowTime / nextPrevDuration) : 1.0f;
    _offsetX = glm::mix(_arrowFrom, _arrowTo, Ease::InOutSine(t));
    if (t < 1.0f) {
      PlaceImpostors(_impostorsDestinationPosition +
                     _worldToCameraRotation * glm::vec3(_offsetX, 0.0f, 0.0f));
      return;
    }
    // A full slot over: the row settles on the new item.
    _isAnimating = false;
    WrapOffset();
    return;
  }
  Browse(dt);
}

// ---- Fades, the introduction and leaving ----

void WardrobeMenuState::SetModeSelectionShown(bool shown) {
  _modeSelectionShown = shown;
  if (!shown && modeSelectionCanvasGroup) modeSelectionCanvasGroup->interactable = false;
}

void WardrobeMenuState::SetUndoShown(bool shown) {
  _undoShown = shown;
  if (!shown && undoButtonCanvasGroup) undoButtonCanvasGroup->interactable = false;
}

void WardrobeMenuState::SetIntroShown(bool shown) {
  _introShown = shown;
  if (!introMenu) return;
  if (shown) {
    introMenu->SetActive(true);
    if (const texts::LocalizationManager* texts = texts::LocalizationManager::instance(GetScene())) {
      if (texts->languageData) {
        if (introHeader) introHeader->text = texts->languageData->misc.wardrobeIntroHeader;
        if (introText) introText->text = texts->languageData->misc.wardrobeIntro;
      }
    }
  } else if (auto* group = introMenu->GetBehaviour<engine::ui::WidgetGroup>()) {
    group->interactable = false;
  }
}

void WardrobeMenuState::UpdateFades(float dt) {
  _modeSelectionAlpha =
      Approach(_modeSelectionAlpha, _modeSelectionShown, modeSelectionAnimationDuration, dt);
  if (modeSelectionCanvasGroup) {
    modeSelectionCanvasGroup->alpha = Ease::InOutSine(_modeSelectionAlpha);
    modeSelectionCanvasGroup->interactable = _modeSelectionShown && _modeSelectionAlpha >= 1.0f;
  }
  _undoAlpha = Approach(_undoAlpha, _undoShown, modeSelectionAnimationDuration, dt);
  if (undoButtonCanvasGroup) {
    undoButtonCanvasGroup->alpha = Ease::InOutSine(_undoAlpha);
    undoButtonCanvasGroup->interactable = _undoShown && _undoAlpha >= 1.0f;
  }
  if (!introMenu) return;
  _introAlpha = Approach(_introAlpha, _introShown, introFadeDuration, dt);
  if (auto* group = introMenu->GetBehaviour<engine::ui::WidgetGroup>()) {
    group->alpha = Ease::InOutSine(_introAlpha);
    group->interactable = _introShown && _introAlpha >= 1.0f;
  }
  if (!_introShown && _introAlpha <= 0.0f) introMenu->SetActive(false);
}

void WardrobeMenuState::OnIntroCloseButton() {
  PlayClick(GetScene());
  if (persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene())) {
    saved->showWardrobeIntro = false;
    saved->SaveLocal();
  }
  SetIntroShown(false);
}

void WardrobeMenuState::OnBackButton() {
  if (_introShown) {
    OnIntroCloseButton();
    return;
  }
  OnCloseButton();
}

void WardrobeMenuState::OnCloseButton() {
  PlayClick(GetScene());
  if (_mainImpostor.object) {
    _impostorsSourcePosition += _mainImpostor.object->transform.GetPosition() - _impostorsDestinationPosition;
    _impostorsDestinationPosition = _mainImpostor.object->transform.GetPosition();
  }
  if (GameStatesManager* states = GameStatesManager::instance(GetScene())) states->CloseWardrobeMenu();
}

}  // namespace game::screens
