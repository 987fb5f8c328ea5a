// A small pop-up button of a screen (an unread encyclopedia entry, the puzzle levels just unlocked):
// it springs open with an elastic overshoot and its label fading in, takes taps once fully open, and
// shrinks away again on a tap elsewhere in the screen's flow or by itself after a few seconds.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/lifetime.h"
#include "engine/scene/behaviour.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/animation/generic_toggler.h"

namespace game::screens {

class PopupButton {
 public:
  // Authored.
  engine::ui::Button* button = nullptr;
  float showingDuration = 0.5f;
  float hidingDuration = 0.3f;
  float autoDismissDuration = 5.0f;
  glm::vec4 textColor{1.0f};

  // Played as the pop-up starts to open.
  std::function<void()> playPopupSound;

  // The screen runs the timed routines; the label is asked for each time the pop-up opens.
  void Setup(engine::scene::Behaviour& parent, std::function<std::string()> getTextEvent);
  // Opens it (an open one only counts its time again from the start).
  void Show();
  void Hide();
  void StartAutoDismiss();
  void StopAutoDismiss();
  // Fully open and taking taps.
  bool IsShown() const { return _toggler.IsSecondActive() && !_toggler.IsTogglingState(); }
  bool IsHidden() const { return _toggler.IsFirstActive() && !_toggler.IsTogglingState(); }

 private:
  void OnTogglerStarted(bool isActivatingFirst);
  void OnTogglerUpdate(float progress, bool isActivatingFirst);
  void OnTogglerFinished(bool isFirstActive);
  engine::time::Routine HideWorker(PopupButton* popup);
  void SetScale(float x, float y);

  engine::ui::Text* _label = nullptr;
  glm::vec4 _labelInvisibleColor{1.0f, 1.0f, 1.0f, 0.0f};
  animation::GenericToggler _toggler;
  engine::WeakRef<engine::scene::Behaviour> _parent;
  engine::time::RoutineHandle _hideWorker;
  bool _hideWorkerRunning = false;
  std::function<std::string()> _getTextEvent;
  float _xScaleMultiplier = 1.0f;
};

}  // namespace game::screens
