/*
 * Maps toggler progress onto the alpha of a widget group and keeps its input off for the whole
 * move. The target object and its group are held by separate weak references, so each is checked
 * on its own and either may be absent.
 */
#include "game/animation/canvas_group_toggler.h"

#include "game/animation/ease.h"

namespace game::animation {

using engine::scene::Object;
using engine::ui::WidgetGroup;

namespace {

void SetAcceptsInput(WidgetGroup& group, bool acceptsInput) {
  group.interactable = acceptsInput;
  group.blocksInput = acceptsInput;
}

}  // namespace

void CanvasGroupToggler::SetTarget(Object& target) {
  _target = &target;
  _group = target.GetBehaviour<WidgetGroup>();
}

void CanvasGroupToggler::OnStarted(Object& parent, bool isActivatingFirst) {
  Object* target = _target.Get();
  WidgetGroup* group = _group.Get();
  if (!isActivatingFirst) {
    if (target && switchActivity) target->SetActive(true);
    if (group) group->alpha = 0.0f;
  }
  // This covers both directions. A reversal in mid-move does not call OnStarted again, so input
  // stays off until OnFinished.
  if (group) SetAcceptsInput(*group, false);
  GenericToggler::OnStarted(parent, isActivatingFirst);
}

void CanvasGroupToggler::OnUpdate(Object& parent, float progress, bool isActivatingFirst) {
  if (WidgetGroup* group = _group.Get()) group->alpha = Ease::InOutSine(progress);
  GenericToggler::OnUpdate(parent, progress, isActivatingFirst);
}

void CanvasGroupToggler::OnFinished(Object& parent, bool isFirstActive) {
  Object* target = _target.Get();
  WidgetGroup* group = _group.Get();
  if (isFirstActive) {
    // Input was already turned off in OnStarted, so only the alpha and the object are left to
    // settle.
    if (group) group->alpha = 0.0f;
    if (target && switchActivity) target->SetActive(false);
  } else if (group) {
    SetAcceptsInput(*group, true);
    group->alpha = 1.0f;
  }
  GenericToggler::OnFinished(parent, isFirstActive);
}

}  // namespace game::animation
