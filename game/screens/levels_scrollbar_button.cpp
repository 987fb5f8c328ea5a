/*
 * Builds a level button's object tree and keeps its look in step with a small state: entry type,
 * solved mark, highlight and opacity. Create wires everything once. After that the setters store a
 * value and pass it to UpdateImages, which picks the visible parts, or to UpdateVisuals, which
 * tints them. Taps travel from the engine button through OnClicked to the strip given by
 * SetLevelsScrollbar, and until one is given they do nothing.
 */
#include "game/screens/levels_scrollbar_button.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/unit.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "game/screens/levels_scrollbar.h"
#include "game/screens/screen_pictures.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

namespace {

// The frame inside its slot, leaving a gap to the neighbours.
constexpr float FRAME_SHARE = 0.86f;
// Like the frame's, these shares are of the whole slot, not of the frame: a 150-unit slot has a
// 129-unit frame, a 75-unit picture and a 45-unit star.
constexpr float LABEL_SHARE = 0.36f;
constexpr float PICTURE_SHARE = 0.5f;
constexpr float STAR_SHARE = 0.3f;

// A five-pointed star filling its 24-unit box.
std::shared_ptr<const engine::ui::VectorShape> MakeStar() {
  auto star = std::make_shared<engine::ui::VectorShape>();
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at 90: even ones are tips, odd ones the notches
    // between. The first tip lands on (12, 24), just touching the box's edge.
    const float angle = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
    const float radius = i % 2 == 0 ? 11.5f : 4.8f;
    points.push_back(glm::vec2(12.0f, 12.5f) + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  star->Polygon(points);
  return star;
}

engine::ui::VectorImage& AddIcon(engine::scene::Object& parent, const std::string& name,
                                 engine::ui::Icon icon, float size) {
  engine::scene::Object& object =
      AddPinned(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size));
  auto& image = object.AddBehaviour<engine::ui::VectorImage>();
  image.shape = engine::ui::GetIcon(icon);
  // The icon must not catch the tap, which belongs to the slot's own button.
  image.raycastTarget = false;
  return image;
}

}  // namespace

LevelsScrollbarButton& LevelsScrollbarButton::Create(engine::scene::Object& content, const std::string& name,
                                                     float size) {
  engine::scene::Object& object =
      AddPinned(content, name, {0.0f, 0.5f}, {0.5f, 0.5f}, {size * 0.5f, 0.0f}, glm::vec2(size));
  // The whole slot takes the tap; the frame inside it is what shows.
  object.AddBehaviour<engine::ui::UiRenderer>().color = glm::vec4(0.0f);
  // On the slot's root, so that one alpha fades the frame and all it holds.
  auto& group = object.AddBehaviour<engine::ui::WidgetGroup>();
  LevelsScrollbarButton& item = object.AddBehaviour<LevelsScrollbarButton>();
  item._size = size;
  item.canvasGroup = &group;
  engine::scene::Object& frame = AddPinned(object, name + "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                           glm::vec2(size * FRAME_SHARE));
  auto& background = frame.AddBehaviour<engine::ui::Image>();
  background.texture = GetRoundedPanelTexture();
  background.raycastTarget = false;
  item.backgroundImage = &background;
  engine::ui::Text& label = AddLabel(frame, name + "Label", size * LABEL_SHARE);
  label.wordWrap = false;
  item.levelLabel = &label;
  item.lockedImage = &AddIcon(frame, name + "Locked", engine::ui::Icon::Lock, size * PICTURE_SHARE);
  item.skippedImage = &AddIcon(frame, name + "Skipped", engine::ui::Icon::Skipped, size * PICTURE_SHARE);
  // In the frame's top right corner, clear of a two-digit number.
  const float star = size * STAR_SHARE;
  // Offset of the star's centre from the frame's centre, on both axes. For size 150: 64.5 - 22.5 -
  // 4.5 = 37.5, so the star ends at 60, 4.5 short of the frame's edge.
  const float inset = size * FRAME_SHARE * 0.5f - star * 0.5f - size * 0.03f;
  engine::scene::Object& starObject =
      AddPinned(frame, name + "NoHints", {0.5f, 0.5f}, {0.5f, 0.5f}, {inset, inset}, glm::vec2(star));
  auto& starImage = starObject.AddBehaviour<engine::ui::VectorImage>();
  starImage.shape = MakeStar();
  starImage.raycastTarget = false;
  item.noHintsImage = &starImage;
  item.button = &object.AddBehaviour<engine::ui::Button>();
  // The handler keeps a reference to the item, so the item must live as long as the button can
  // fire; both sit on the same object.
  item.button->onClick.Add([&item] { item.OnClicked(); });
  // Needed here because SetRegularColors returns early on a new item, whose flag already says
  // regular; the second call hides the pictures that a plain numbered entry lacks.
  item.UpdateVisuals();
  item.UpdateImages();
  return item;
}

// Takes the left edge but places the centre: x = 300 with size 150 puts the anchor position at
// 375.
void LevelsScrollbarButton::SetX(float x) {
  _x = x;
  if (auto* rect = GetObject().GetBehaviour<engine::ui::RectTransform>())
    rect->SetAnchoredRect({0.0f, 0.5f}, {x + _size * 0.5f, 0.0f}, glm::vec2(_size));
}

// The solved mark is not reset, so a button reused for another entry keeps the old one until
// SetSolvedWithoutHints is called.
void LevelsScrollbarButton::SetLevelIndex(int levelIndex, const std::string& labelText, Type type) {
  _levelIndex = levelIndex;
  _type = type;
  if (levelLabel) levelLabel->text = labelText;
  UpdateImages();
}

void LevelsScrollbarButton::SetSolvedWithoutHints(bool solved) {
  _solvedWithoutHints = solved;
  UpdateImages();
}

void LevelsScrollbarButton::SetRegularColors() {
  if (_hasRegularColors) return;
  _hasRegularColors = true;
  UpdateVisuals();
}

void LevelsScrollbarButton::SetActiveLevelColors() {
  if (!_hasRegularColors) return;
  _hasRegularColors = false;
  UpdateVisuals();
}

void LevelsScrollbarButton::SetOpacity(float opacity) {
  if (canvasGroup) canvasGroup->alpha = opacity;
  // Only the frame shrinks; the slot keeps its size. At opacity 0.5 a 129-unit frame shows 64.5
  // wide.
  if (backgroundImage)
    backgroundImage->GetObject().transform.SetLocalScale(glm::vec3(opacity, opacity, 1.0f));
  // Strictly above the limit: exactly 0.9 takes no taps.
  SetInteractable(opacity > MIN_TAPPABLE_OPACITY);
}

void LevelsScrollbarButton::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  if (button) button->interactable = interactable;
}

void LevelsScrollbarButton::UpdateVisuals() {
  const glm::vec4 frame = _hasRegularColors ? regularFrameColor : activeLevelFrameColor;
  const glm::vec4 text = _hasRegularColors ? regularTextColor : activeLevelTextColor;
  if (backgroundImage) backgroundImage->color = frame;
  if (levelLabel) levelLabel->color = text;
  // Hidden pictures are tinted too, so a later change of type needs no recolouring.
  if (lockedImage) lockedImage->color = text;
  if (skippedImage) skippedImage->color = text;
  if (noHintsImage) noHintsImage->color = text;
}

void LevelsScrollbarButton::UpdateImages() {
  if (levelLabel) levelLabel->GetObject().SetActive(_type == Type::Regular);
  if (lockedImage) lockedImage->GetObject().SetActive(_type == Type::Locked);
  if (skippedImage) skippedImage->GetObject().SetActive(_type == Type::Skipped);
  // Depends on type as well as the mark: a locked or skipped entry hides the star, and it returns
  // if the entry becomes regular.
  if (noHintsImage) noHintsImage->GetObject().SetActive(IsMarkedSolvedWithoutHints());
}

void LevelsScrollbarButton::OnClicked() {
  if (_levelsScrollbar) _levelsScrollbar->OnButtonClicked(*this);
}

}  // namespace game::screens
