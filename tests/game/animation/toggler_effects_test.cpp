// What each kind of toggler does to its target at the start, in the middle and at the end of a move:
// shader activity and colour (with the shared-material switch), volume, buttons, widget groups and
// single interface elements.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_group.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/animation/audio_source_toggler.h"
#include "game/animation/button_toggler.h"
#include "game/animation/canvas_group_toggler.h"
#include "game/animation/canvas_renderer_toggler.h"
#include "game/animation/color_toggler.h"
#include "game/animation/ease.h"

namespace {

using engine::audio::AudioSource;
using engine::render::Material;
using engine::render::MeshRenderer;
using engine::scene::Object;
using engine::scene::Scene;
using engine::time::FrameLoop;
using engine::ui::Button;
using engine::ui::UiRenderer;
using engine::ui::WidgetGroup;
using game::animation::ActivityShaderToggler;
using game::animation::AudioSourceToggler;
using game::animation::ButtonToggler;
using game::animation::CanvasGroupToggler;
using game::animation::CanvasRendererToggler;
using game::animation::ColorToggler;
using game::animation::Ease;

// Both durations 0.1 s and 0.04 s frames: one frame into a move the progress is 0.4 (or 0.6 going back).
constexpr float DURATION = 0.1f;
constexpr float FRAME = 0.04f;

class TogglerEffectsTest : public ::testing::Test {
 protected:
  // The two properties set here are the ones the checks read back. Different activities and
  // colours for the two shared materials make a write to the wrong one visible.
  static std::shared_ptr<Material> MakeMaterial(const char* name, float activity, glm::vec4 color) {
    auto material = std::make_shared<Material>(name);
    material->SetFloat("_Activity", activity);
    material->SetColor("_Color", color);
    return material;
  }

  // Gives both directions the same duration, so one frame into a move the progress is 0.4 going
  // out and 1 - 0.4 = 0.6 coming back.
  template <class Toggler>
  void Durations(Toggler& toggler) {
    toggler.firstToggleDuration = DURATION;
    toggler.secondToggleDuration = DURATION;
  }

  // Four frames are 0.16 s, enough to end a 0.1 s move whether or not a frame of it has already
  // run.
  void Finish() { loop.RunFrames(4, FRAME); }

  // Each of the next members is initialised from an earlier one, down to the renderer, so their
  // order must be kept.
  Scene scene;
  FrameLoop loop{scene};
  engine::scene::Unit& unit = scene.CreateUnit("Level");
  Object& owner = unit.CreateObject("owner");
  MeshRenderer& renderer = owner.AddBehaviour<MeshRenderer>();
  std::shared_ptr<Material> off = MakeMaterial("off", 0.0f, glm::vec4(1, 0, 0, 1));
  std::shared_ptr<Material> on = MakeMaterial("on", 1.0f, glm::vec4(0, 0, 1, 1));
};

TEST_F(TogglerEffectsTest, ActivityTogglerAnimatesAnOwnCopyAndRestsOnTheSharedMaterials) {
  renderer.SetSharedMaterial(off);
  ActivityShaderToggler toggler;
  Durations(toggler);
  toggler.firstMaterial = off;
  toggler.secondMaterial = on;
  toggler.Setup(owner, false);
  // At rest the renderer holds the shared material itself. The comparison below is between
  // pointers, so an equal-looking copy would fail it.
  toggler.SetInitialState(true);
  EXPECT_EQ(renderer.GetSharedMaterial(), off);

  toggler.SetSecond();
  ASSERT_TRUE(renderer.HasOwnMaterial());
  // Keeping this pointer lets the test go on checking the copy after the renderer has switched to
  // a shared material, and recognise it when the next move brings it back.
  const std::shared_ptr<Material> copy = renderer.GetSharedMaterial();
  EXPECT_EQ(copy->GetFloat("_Activity"), 0.0f);
  loop.Tick(FRAME);
  EXPECT_NEAR(copy->GetFloat("_Activity"), Ease::InOutSine(0.4f), 1e-4f);
  EXPECT_EQ(renderer.GetSharedMaterial(), copy);
  Finish();
  EXPECT_EQ(renderer.GetSharedMaterial(), on);

  // The next move reuses the same copy; the shared pair is never written to.
  toggler.SetFirst();
  EXPECT_EQ(renderer.GetSharedMaterial(), copy);
  loop.Tick(FRAME);
  EXPECT_NEAR(copy->GetFloat("_Activity"), Ease::InOutSine(0.6f), 1e-4f);
  Finish();
  EXPECT_EQ(renderer.GetSharedMaterial(), off);
  // Both shared materials must keep their original values after a full trip there and back, since
  // other renderers may be using them.
  EXPECT_EQ(off->GetFloat("_Activity"), 0.0f);
  EXPECT_EQ(on->GetFloat("_Activity"), 1.0f);
}

TEST_F(TogglerEffectsTest, ActivityTogglerWithoutMaterialsWritesTheActivityRangeIntoTheOwnMaterial) {
  renderer.SetSharedMaterial(off);
  ActivityShaderToggler toggler;
  Durations(toggler);
  toggler.firstActivity = 0.2f;
  toggler.secondActivity = 0.8f;
  toggler.Setup(owner, false);
  toggler.SetInitialState(true);
  // With no material pair to switch to, the renderer gets its own material as soon as the initial
  // state is set and still has the result there at rest.
  ASSERT_TRUE(renderer.HasOwnMaterial());
  EXPECT_FLOAT_EQ(renderer.GetSharedMaterial()->GetFloat("_Activity"), 0.2f);

  toggler.SetSecond();
  loop.Tick(FRAME);
  // The eased progress is scaled into the range 0.2 to 0.8. With the usual sine curve 0.4 eases to
  // about 0.345, which gives about 0.2 + 0.6 * 0.345 = 0.407.
  EXPECT_NEAR(renderer.GetSharedMaterial()->GetFloat("_Activity"), 0.2f + 0.6f * Ease::InOutSine(0.4f),
              1e-4f);
  Finish();
  EXPECT_FLOAT_EQ(renderer.GetSharedMaterial()->GetFloat("_Activity"), 0.8f);
  EXPECT_EQ(off->GetFloat("_Activity"), 0.0f);
}

TEST_F(TogglerEffectsTest, ActivityTogglerOverrideTargetAndUpdateMaterials) {
  Object& cap = unit.CreateObject("cap");
  MeshRenderer& capRenderer = cap.AddBehaviour<MeshRenderer>();
  capRenderer.SetSharedMaterial(off);
  renderer.SetSharedMaterial(off);
  ActivityShaderToggler toggler;
  Durations(toggler);
  toggler.firstMaterial = off;
  toggler.secondMaterial = on;
  // The owner still runs the move, but the material changes go to this object. Both renderers
  // start on the same material, so a change made to the wrong one shows up.
  toggler.OverrideTarget(cap);
  toggler.SetupFixed(owner, false);
  toggler.SetInitialState(true);

  const auto blueOff = MakeMaterial("blue off", 0.0f, glm::vec4(0, 0, 1, 1));
  const auto blueOn = MakeMaterial("blue on", 1.0f, glm::vec4(0, 0, 1, 1));
  toggler.UpdateMaterials(blueOff, blueOn);
  // Setting the initial state again puts the new first material on the target. The check after it
  // expects the replacement, not the material from before the update.
  toggler.SetInitialState(true);
  EXPECT_EQ(capRenderer.GetSharedMaterial(), blueOff);
  toggler.SetSecond();
  loop.RunFrames(10, FRAME);
  EXPECT_EQ(capRenderer.GetSharedMaterial(), blueOn);
  EXPECT_EQ(renderer.GetSharedMaterial(), off);  // the owner's own look is left alone
}

TEST_F(TogglerEffectsTest, ColorTogglerFetchesAndBlendsColours) {
  renderer.SetSharedMaterial(off);
  ColorToggler toggler;
  Durations(toggler);
  toggler.Setup(owner, false);
  // Reads the current colour of the owner's renderer into firstColor, so it has to come after
  // Setup has named the owner and before the move changes that colour.
  toggler.FetchFirstColorFromParent();
  toggler.secondColor = glm::vec4(0, 1, 0, 0);
  EXPECT_EQ(toggler.firstColor, glm::vec4(1, 0, 0, 1));

  toggler.SetSecond();
  loop.Tick(FRAME);
  const float e = Ease::InOutSine(0.4f);
  const glm::vec4 mid = renderer.GetSharedMaterial()->GetColor("_Color");
  // Red and alpha fall from 1 to 0 and green rises from 0 to 1, so the same eased value is
  // expected directly in one channel and as its complement in the others. Alpha is blended like
  // the colour channels.
  EXPECT_NEAR(mid.r, 1.0f - e, 1e-4f);
  EXPECT_NEAR(mid.g, e, 1e-4f);
  EXPECT_NEAR(mid.a, 1.0f - e, 1e-4f);
  Finish();
  EXPECT_EQ(renderer.GetSharedMaterial()->GetColor("_Color"), glm::vec4(0, 1, 0, 0));
  EXPECT_EQ(off->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  // Reads back the colour the finished move left on the renderer, not the one on the shared
  // material it started from.
  toggler.FetchSecondColorFromParent();
  EXPECT_EQ(toggler.secondColor, glm::vec4(0, 1, 0, 0));
}

TEST_F(TogglerEffectsTest, ColorTogglerSwitchesMaterialsOnItsOverrideTarget) {
  Object& light = unit.CreateObject("light");
  MeshRenderer& lightRenderer = light.AddBehaviour<MeshRenderer>();
  lightRenderer.SetSharedMaterial(off);
  ColorToggler toggler;
  Durations(toggler);
  toggler.firstMaterial = off;
  toggler.secondMaterial = on;
  toggler.secondColor = glm::vec4(0, 0, 1, 1);
  toggler.OverrideTarget(light);
  toggler.Setup(owner, false);
  toggler.FetchFirstColorFromParent();
  toggler.SetInitialState(true);
  EXPECT_EQ(lightRenderer.GetSharedMaterial(), off);

  toggler.SetSecond();
  EXPECT_TRUE(lightRenderer.HasOwnMaterial());
  loop.Tick(FRAME);
  // Blue goes from 0 in the first colour to 1 in the second, so the channel equals the eased
  // progress itself.
  EXPECT_NEAR(lightRenderer.GetSharedMaterial()->GetColor("_Color").b, Ease::InOutSine(0.4f), 1e-4f);
  Finish();
  // The end of the move swaps the animated copy for the shared second material, as the activity
  // toggler does when it has a pair.
  EXPECT_EQ(lightRenderer.GetSharedMaterial(), on);
  EXPECT_EQ(off->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST_F(TogglerEffectsTest, AudioTogglerFadesBetweenSilenceAndFullVolume) {
  AudioSource& source = owner.AddBehaviour<AudioSource>();
  AudioSourceToggler toggler;
  Durations(toggler);
  toggler.audioSource = &source;
  toggler.maxVolume = 0.5f;
  toggler.Setup(owner, true);
  toggler.SetInitialState(true);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.volume, 0.0f);

  toggler.SetSecond();
  // Playback starts together with the move and at volume 0, so the sound fades in instead of
  // beginning at full volume.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.volume, 0.0f);
  loop.Tick(FRAME);
  EXPECT_NEAR(source.volume, 0.5f * Ease::InOutSine(0.4f), 1e-4f);
  Finish();
  EXPECT_EQ(source.volume, 0.5f);
  EXPECT_TRUE(source.IsPlaying());

  toggler.SetFirst();
  // The first update of the way back runs inside SetFirst and writes the full volume again, so
  // there is no jump when the direction changes.
  EXPECT_NEAR(source.volume, 0.5f, 1e-6f);
  loop.Tick(FRAME);
  EXPECT_NEAR(source.volume, 0.5f * Ease::InOutSine(0.6f), 1e-4f);
  Finish();
  EXPECT_EQ(source.volume, 0.0f);
  // The source is stopped only once the fade has ended. Stopping it at the start of the move would
  // cut the sound off instead of fading it.
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(TogglerEffectsTest, ButtonTogglerFadesTheOnlyChildOrTheButtonItself) {
  for (int children : {0, 1, 2}) {
    SCOPED_TRACE(children);
    Object& buttonObject = unit.CreateObject("button");
    Button& button = buttonObject.AddBehaviour<Button>();
    UiRenderer& own = buttonObject.AddBehaviour<UiRenderer>();
    // The expected target is the button's own renderer, unless there is exactly one child. With
    // two children no single one stands for the label, so the button itself is faded again.
    UiRenderer* faded = &own;
    for (int i = 0; i < children; ++i) {
      Object& child = unit.CreateObject("label");
      // Children are attached before SetTarget, so they are already in place when the toggler is
      // given the button.
      child.transform.SetParent(&buttonObject.transform);
      UiRenderer& childRenderer = child.AddBehaviour<UiRenderer>();
      if (children == 1) faded = &childRenderer;
    }
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    ButtonToggler toggler;
    Durations(toggler);
    toggler.SetTarget(button);
    toggler.Setup(owner, true);
    EXPECT_EQ(toggler.GetTarget(), &button);
    toggler.SetInitialState(true);
    EXPECT_FALSE(buttonObject.IsActiveSelf());
    EXPECT_EQ(faded->GetAlpha(), 0.0f);

    toggler.SetSecond();
    EXPECT_TRUE(buttonObject.IsActiveSelf());
    // The button is already visible but must refuse clicks until the fade ends. The count of 1
    // further down confirms that this refused click did not reach the listener.
    EXPECT_FALSE(button.Click());
    loop.Tick(FRAME);
    EXPECT_NEAR(faded->GetAlpha(), Ease::InOutSine(0.4f), 1e-4f);
    Finish();
    EXPECT_EQ(faded->GetAlpha(), 1.0f);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
    if (faded != &own) {
      EXPECT_EQ(own.GetAlpha(), 1.0f);  // untouched
    }

    toggler.SetFirst();
    Finish();
    EXPECT_EQ(faded->GetAlpha(), 0.0f);
    EXPECT_FALSE(buttonObject.IsActiveSelf());
  }
}

TEST_F(TogglerEffectsTest, CanvasGroupTogglerTakesNoInputWhileFading) {
  Object& panel = unit.CreateObject("panel");
  WidgetGroup& group = panel.AddBehaviour<WidgetGroup>();
  CanvasGroupToggler toggler;
  Durations(toggler);
  toggler.SetTarget(panel);
  toggler.Setup(owner, true);
  EXPECT_EQ(toggler.GetTarget(), &panel);
  toggler.SetInitialState(true);
  EXPECT_FALSE(panel.IsActiveSelf());
  EXPECT_EQ(group.alpha, 0.0f);

  toggler.SetSecond();
  EXPECT_TRUE(panel.IsActiveSelf());
  // Input is off from the first moment of the fade in and comes back only at its end, so a
  // half-visible panel cannot be used.
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksInput);
  loop.Tick(FRAME);
  EXPECT_NEAR(group.alpha, Ease::InOutSine(0.4f), 1e-4f);
  Finish();
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksInput);

  toggler.SetFirst();
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksInput);
  // On the way out input goes at once, but the object has to stay active until the fade ends, or
  // the fade would not be seen.
  EXPECT_TRUE(panel.IsActiveSelf());
  Finish();
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(panel.IsActiveSelf());

  // Without switchActivity the object stays active through the fade out.
  toggler.switchActivity = false;
  // The fade out above left the panel inactive, and with the switch off the toggler no longer
  // changes that, so the test has to activate it first.
  panel.SetActive(true);
  toggler.SetSecond();
  Finish();
  toggler.SetFirst();
  Finish();
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_TRUE(panel.IsActiveSelf());
}

TEST_F(TogglerEffectsTest, CanvasRendererTogglerFadesASingleElement) {
  Object& marker = unit.CreateObject("marker");
  UiRenderer& image = marker.AddBehaviour<UiRenderer>();
  CanvasRendererToggler toggler;
  Durations(toggler);
  toggler.SetTarget(image);
  toggler.Setup(owner, true);
  EXPECT_EQ(toggler.GetTarget(), &image);
  toggler.SetInitialState(true);
  EXPECT_FALSE(marker.IsActiveSelf());
  EXPECT_EQ(image.GetAlpha(), 0.0f);

  toggler.SetSecond();
  EXPECT_TRUE(marker.IsActiveSelf());
  // The element becomes active with its alpha already at 0, so it does not flash at full strength
  // before the fade begins.
  EXPECT_EQ(image.GetAlpha(), 0.0f);
  loop.Tick(FRAME);
  EXPECT_NEAR(image.GetAlpha(), Ease::InOutSine(0.4f), 1e-4f);
  Finish();
  EXPECT_EQ(image.GetAlpha(), 1.0f);

  toggler.SetFirst();
  loop.Tick(FRAME);
  EXPECT_NEAR(image.GetAlpha(), Ease::InOutSine(0.6f), 1e-4f);
  // Part of the way through the fade out the element must still be active. It is switched off only
  // when the move finishes.
  EXPECT_TRUE(marker.IsActiveSelf());
  Finish();
  EXPECT_EQ(image.GetAlpha(), 0.0f);
  EXPECT_FALSE(marker.IsActiveSelf());
}

}  // namespace
