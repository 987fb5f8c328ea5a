/*
 * Runs the help with moves during play: the undo button, the hint button with its arrows, and the
 * pulse of the undo and restart icons. Build makes the widgets and subscribes to the controller
 * and the restart button; until then Update does nothing. Update sets the pulse, then which
 * buttons show, then the hint, and last the undo of a held button. The hint lives in three fields
 * that must agree: the taps still to show, the moves script they belong to, and the letters drawn
 * now. UpdateHint checks them against the undo controller's script and the watch's verdict, and
 * PlaceHintArrows draws the letters.
 */
#include "game/screens/gameplay_move_help.h"

#include <cmath>
#include <numbers>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vector_image.h"
#include "engine/ui/widget_builder.h"
#include "engine/ui/widget_group.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_info.h"
#include "game/flow/level_session.h"
#include "game/flow/undo_controller.h"
#include "game/flow/way_out_watch.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/audio_controller.h"
#include "game/screens/screen_widgets.h"

namespace game::screens {

namespace {

// An arrow across one cell of the board, as seen on screen: from the middle of the box to its edge
// along `direction` (screen units, y up).
std::shared_ptr<const engine::ui::VectorShape> MakeHintArrow(glm::vec2 direction) {
  // The shape is laid out around (12, 12), so only the angle of `direction` counts, not its
  // length. For (1, 0) the tail is at (3, 12), the tip at (22, 12) and the base of the head at
  // (15.5, 12), 9.2 wide. A zero vector has no angle; the caller skips such steps.
  auto shape = std::make_shared<engine::ui::VectorShape>();
  const glm::vec2 centre{12.0f, 12.0f};
  const glm::vec2 along = glm::normalize(direction);
  const glm::vec2 across{-along.y, along.x};
  const glm::vec2 tail = centre - along * 9.0f;
  const glm::vec2 tip = centre + along * 10.0f;
  const glm::vec2 base = tip - along * 6.5f;
  shape->Line({tail, base}, 3.2f, engine::ui::VectorShape::LineEnds::Round);
  shape->Polygon({tip, base + across * 4.6f, base - across * 4.6f});
  return shape;
}

}  // namespace

void GameplayMoveHelp::Build(engine::scene::Object& menu, flow::GameController& controller,
                             engine::ui::Button& restartButton, engine::render::Camera* camera) {
  _controller = &controller;
  _camera = camera;
  _canvas = menu.GetBehaviourInParent<engine::ui::Canvas>();
  controller.onLevelShown.Add([this](int) { OnLevelShown(); });
  // Only notes the click. OnLevelShown reads the flag at the next showing and clears it, so one
  // click makes one showing count as a restart.
  restartButton.onClick.Add([this] { _restartAsked = true; });
  // At the bottom in the middle, where a thumb rests and no other button is.
  const glm::vec2 anchor{0.5f, 0.0f};
  const glm::vec2 centre{0.0f, EDGE_MARGIN + BUTTON_SIZE * 0.5f};
  undoButton = engine::ui::CreateIconButton(menu, "undoButton", engine::ui::GetIcon(engine::ui::Icon::Undo),
                                            anchor, centre, glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
                   .button;
  _undoImage = undoButton->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>();
  if (_undoImage) _undoIcon = &_undoImage->GetObject();
  if (auto* icon = restartButton.GetObject().GetBehaviourInChildren<engine::ui::VectorImage>())
    _restartIcon = &icon->GetObject();
  _undoToggler.firstToggleDuration = buttonsHidingDuration;
  _undoToggler.secondToggleDuration = buttonsShowingDuration;
  _undoToggler.SetTarget(*undoButton);
  _undoToggler.Setup(GetObject(), true);
  // True is the hidden state, which is why Update passes the negated condition to SetState.
  _undoToggler.SetInitialState(true);

  hintButton = engine::ui::CreateIconButton(menu, "hintButton", engine::ui::GetIcon(engine::ui::Icon::Hint),
                                            anchor, centre + glm::vec2(BUTTON_SIZE + BUTTON_GAP, 0.0f),
                                            glm::vec2(BUTTON_SIZE), BUTTON_ICON_MARGIN)
                   .button;
  hintButton->onClick.Add([this] { OnHintButton(); });
  _hintImage = hintButton->GetObject().GetBehaviourInChildren<engine::ui::VectorImage>();
  _hintToggler.firstToggleDuration = buttonsHidingDuration;
  _hintToggler.secondToggleDuration = buttonsShowingDuration;
  _hintToggler.SetTarget(*hintButton);
  _hintToggler.Setup(GetObject(), true);
  _hintToggler.SetInitialState(true);
  // The arrows lie over the board and never take a tap from it.
  for (int i = 0; i < MAX_HINT_ARROWS; ++i) {
    engine::scene::Object& arrow = AddPinned(menu, "hintArrow" + std::to_string(i + 1), {0.0f, 0.0f},
                                             {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(BUTTON_SIZE));
    auto& group = arrow.AddBehaviour<engine::ui::WidgetGroup>();
    group.blocksInput = false;
    _hintArrows.push_back(&arrow.AddBehaviour<engine::ui::VectorImage>());
    arrow.SetActive(false);
  }
}

// Counts how often the same level has been shown again. A new unit gives 0 and the next two
// showings of it give 1 and 2, which with restartsBeforeHint at 2 brings the hint button. The
// arrows go at the next UpdateHint, which finds no taps and places an empty hint.
void GameplayMoveHelp::OnLevelShown() {
  const flow::UndoController* undo = GetUndo();
  // The board an undo rebuilds is the same level going on.
  if (undo && undo->IsReplaying()) return;
  const std::string& unit = _controller->GetCurrentLevelUnitName();
  // The same level again, by its unit or by the restart button (a level played from a file of its own
  // may come back under another unit).
  _restarts = unit == _shownUnit || _restartAsked ? _restarts + 1 : 0;
  _restartAsked = false;
  _shownUnit = unit;
  _hintTaps = 0;
  _shownHint.clear();
  _hintMoves.clear();
}

bool GameplayMoveHelp::CanShowHintButton() const {
  if (!IsPlaying()) return false;
  const flow::WayOutWatch* watch = flow::WayOutWatch::instance(GetScene());
  if (!watch || !watch->enabled) return false;
  // The stretch still running is added to a local clock, as this is asked on every frame and must
  // not add up in the controller.
  flow::LevelClock clock = _controller->GetLevelClock();
  clock.AddRunningStretch(GetScene().GetClock().UnscaledTime());
  return _restarts >= restartsBeforeHint || clock.GetCurrentLevelTime() >= secondsBeforeHint;
}

void GameplayMoveHelp::OnHintButton() {
  if (!CanShowHintButton()) return;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  const flow::UndoController* undo = GetUndo();
  // Must be set before UpdateHint, which would otherwise take an older script for a move played
  // since and drop the tap just made.
  _hintMoves = undo ? undo->GetMovesScript() : std::string();
  // Tested before the tap is added: the eighth tap still shows a new arrow and counts, a ninth
  // shows nothing more and does not.
  if (_hintTaps < MAX_HINT_ARROWS) CountHintUsed();
  _hintTaps = std::min(_hintTaps + 1, MAX_HINT_ARROWS);
  UpdateHint();
}

void GameplayMoveHelp::CountHintUsed() {
  persistence::SavedGame* saved = persistence::SavedGame::instance(GetScene());
  // Only the story and the puzzles keep progress; the device alone hears of it until the next full save.
  if (!saved || _controller->GetLevelsState() != common::LevelsState::Gameplay) return;
  saved->AddHintUsed(_controller->GetLevelsType(), _controller->GetLevelIndex());
  saved->SaveLocal();
}

void GameplayMoveHelp::UpdateHint() {
  const flow::UndoController* undo = GetUndo();
  const std::string moves = undo ? undo->GetMovesScript() : std::string();
  if (_hintTaps > 0 && moves != _hintMoves) {
    // The next move shown was played: its arrow is used up, the others stay.
    const bool followed = !_shownHint.empty() && moves.size() == _hintMoves.size() + 1 &&
                          moves.compare(0, _hintMoves.size(), _hintMoves) == 0 &&
                          moves.back() == _shownHint[0];
    // Three taps at the script "LT" with the arrows "RRB": playing R gives "LTR", one letter
    // longer with the same start and ending in the first arrow, so two taps stay. An undo, another
    // move or two moves at once fails a test and ends the hint.
    _hintTaps = followed ? _hintTaps - 1 : 0;
    _hintMoves = moves;
  }
  const flow::WayOutWatch* watch = flow::WayOutWatch::instance(GetScene());
  // A way out holds only for the board it was searched from, so its moves must equal the script
  // now.
  const bool known = watch && watch->GetVerdict() == flow::WayOutWatch::Verdict::WayOut &&
                     watch->GetSearchedMoves() == moves;
  const std::string wanted = _hintTaps > 0 && known && IsPlaying()
                                 ? watch->GetWayOut().substr(0, static_cast<std::size_t>(_hintTaps))
                                 : std::string();
  // While the watch searches the new board the arrows wait for its way.
  if (wanted.empty() && _hintTaps > 0 && IsPlaying() && watch && watch->IsSearching()) return;
  _shownHint = wanted;
  // Placed on each call even when the letters are the same, since Zimbor and the camera may have
  // moved.
  PlaceHintArrows();
}

// Chains the arrows: the first starts at Zimbor's cell, and each one drawn hands its end cell on
// as the start of the next.
void GameplayMoveHelp::PlaceHintArrows() {
  const player::Zimbor* zimbor = _controller ? _controller->GetZimbor() : nullptr;
  glm::vec3 cell = zimbor ? zimbor->GetTransform().GetPosition() : glm::vec3(0.0f);
  const float scale = _canvas ? _canvas->GetScaleFactor() : 1.0f;
  for (std::size_t i = 0; i < _hintArrows.size(); ++i) {
    engine::ui::VectorImage* arrow = _hintArrows[i];
    board::TileDirection direction;
    const bool shown =
        zimbor && _camera && i < _shownHint.size() && flow::MoveFromLetter(_shownHint[i], direction);
    arrow->GetObject().SetActive(shown);
    if (!shown) continue;
    const glm::vec3 next = cell + board::TileDirectionUtils::GetDirectionVector(direction);
    const glm::vec2 from(_camera->WorldToScreenPoint(cell));
    const glm::vec2 to(_camera->WorldToScreenPoint(next));
    const float length = glm::length(to - from);
    // Two cells that meet in one screen point would have MakeHintArrow normalize a zero vector.
    if (length < 1e-3f) continue;
    arrow->shape = MakeHintArrow(to - from);
    arrow->color = _buttonColor;
    // Screen lengths are divided by the canvas scale: at a scale of 2, a step of 100 pixels gives
    // a box of 50 * 1.1 = 55 units, centred between the two cells.
    arrow->GetObject().GetBehaviour<engine::ui::RectTransform>()->SetAnchoredRect(
        {0.0f, 0.0f}, (from + to) * 0.5f / scale, glm::vec2(length / scale * 1.1f));
    cell = next;
  }
}

void GameplayMoveHelp::SetButtonColor(const glm::vec4& color) {
  // Kept for the arrows too, which take it when they are next placed.
  _buttonColor = color;
  for (engine::ui::UiRenderer* image : {_undoImage, _hintImage}) {
    if (image) image->color = color;
  }
}

flow::UndoController* GameplayMoveHelp::GetUndo() const {
  return flow::UndoController::instance(GetScene());
}

bool GameplayMoveHelp::IsPlaying() const {
  if (!_controller || _controller->IsPaused() || _controller->IsLevelLoadingInProgress()) return false;
  const flow::LevelInfo* info = _controller->GetCurrentLevelInfo();
  return info && info->showLevelRestartButton;
}

bool GameplayMoveHelp::UndoOnce() {
  flow::UndoController* undo = GetUndo();
  // Undo is tried only in play, and the click sounds only if a roll was really taken back.
  if (!IsPlaying() || !undo || !undo->Undo()) return false;
  if (presentation::AudioController* audio = presentation::AudioController::instance(GetScene()))
    audio->PlayClickSfx();
  return true;
}

void GameplayMoveHelp::UpdatePulse() {
  const flow::WayOutWatch* watch = flow::WayOutWatch::instance(GetScene());
  const bool lost = IsPlaying() && watch && watch->GetVerdict() == flow::WayOutWatch::Verdict::NoWayOut;
  // When the loss ends `_pulsing` is still true for one more pass, which sets the icons back to
  // their normal size.
  if (!lost && !_pulsing) return;
  _pulsing = lost;
  _pulseSeconds = lost ? _pulseSeconds + GetScene().GetClock().UnscaledDeltaTime() : 0.0f;
  // A beat that swells and settles, and rests at its normal size between beats.
  const float phase = std::fmod(_pulseSeconds * pulsesPerSecond, 1.0f);
  // At 1.25 pulses a second a beat lasts 0.8 seconds. After 0.2 seconds the squared sine is 0.5
  // and the scale 1.09; after 0.4 it peaks at 1.18. Squaring makes the swell start and end gently.
  const float swell = lost ? std::sin(phase * std::numbers::pi_v<float>) : 0.0f;
  const glm::vec3 scale(1.0f + pulseGrowth * swell * swell);
  for (engine::scene::Object* icon : {_restartIcon, _undoIcon}) {
    if (icon) icon->transform.SetLocalScale(scale);
  }
}

void GameplayMoveHelp::Update() {
  if (!undoButton) return;
  UpdatePulse();
  flow::UndoController* undo = GetUndo();
  // While the board is rebuilt the button stays as it was; a held button waits for the rebuilt board.
  if (undo && (undo->IsUndoPending() || undo->IsReplaying())) return;
  const bool canUndo = IsPlaying() && undo && undo->CanUndo();
  _undoToggler.SetState(!canUndo);
  if (hintButton) _hintToggler.SetState(!CanShowHintButton());
  UpdateHint();

  const bool pressed = undoButton->IsPressed() && undoButton->IsInteractable();
  if (!pressed) {
    _wasUndoPressed = false;
    return;
  }
  // The first undo comes with the press itself. With the default times the next come after 0.45,
  // 0.75 and 1.05 seconds of holding; frames spent rebuilding the board are not counted, as Update
  // returns before this.
  if (!_wasUndoPressed) {
    _wasUndoPressed = true;
    _heldSeconds = 0.0f;
    _nextHeldUndo = heldUndoDelay;
    UndoOnce();
    return;
  }
  _heldSeconds += GetScene().GetClock().UnscaledDeltaTime();
  if (_heldSeconds < _nextHeldUndo) return;
  // The mark moves on from its old value, not from the time now, so a late frame does not slow the
  // pace. One frame takes back one roll at most.
  _nextHeldUndo += heldUndoInterval;
  UndoOnce();
}

}  // namespace game::screens
