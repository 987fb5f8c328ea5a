// Every colour mood's texts and button icons read on its own sky: the contrast measure against known
// pairs, a mood that fails is named with the colour and where on its gradient it fails, and every
// authored mood passes.
#include "game/presentation/color_contrast.h"

#include <gtest/gtest.h>

#include "game/presentation/colors_presets.h"

namespace game::presentation {
namespace {

TEST(ColorContrastTest, TheRatioMatchesTheGuidelinesOwnFigures) {
  const struct {
    glm::vec4 a;
    glm::vec4 b;
    float ratio;
  } cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0f},
      {{0.4666f, 0.4666f, 0.4666f, 1}, {1, 1, 1, 1}, 4.48f},  // #777 on white: just short of 4.5
      {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0f},
      {{0, 0, 0, 0.5f}, {1, 1, 1, 1}, 3.98f},  // half-clear black on white is seen as mid grey
      {{0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(GetContrastRatio(c.a, c.b), c.ratio, 0.02f) << c.a.r << " " << c.a.a;
    // Either way round for opaque colours.
    if (c.a.a == 1.0f) {
      EXPECT_NEAR(GetContrastRatio(c.b, c.a), c.ratio, 0.02f);
    }
  }
}

TEST(ColorContrastTest, AMoodWhoseTextOrButtonsDoNotReadIsNamedWithWhereItFails) {
  ColorsPreset preset;
  preset.description = "Pale test";
  // Pale on the right, deep on the left: white text reads only on the left half.
  preset.backgroundColors = {
      {0.1f, 0.1f, 0.3f, 1}, {0.9f, 0.9f, 1.0f, 1}, {0.1f, 0.1f, 0.3f, 1}, {0.9f, 0.9f, 1.0f, 1}};
  preset.textColor = glm::vec4(1.0f);
  preset.buttonColor = glm::vec4(1.0f);
  preset.closeButtonColor = {0.1f, 0.1f, 0.3f, 1};
  const std::vector<std::string> problems = FindLowContrastColors(preset);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("preset 'Pale test': textColor has contrast 1.2"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[0].find("at 1.00, 0.00"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("buttonColor"), std::string::npos);
  EXPECT_NE(problems[2].find("closeButtonColor"), std::string::npos);

  // A deep colour on a pale sky reads everywhere.
  preset.backgroundColors = {
      {0.9f, 0.9f, 1.0f, 1}, {0.8f, 0.85f, 0.9f, 1}, {1, 1, 1, 1}, {0.85f, 0.9f, 1.0f, 1}};
  preset.textColor = preset.buttonColor = preset.closeButtonColor = {0.15f, 0.15f, 0.3f, 1};
  EXPECT_TRUE(FindLowContrastColors(preset).empty());
}

TEST(ColorContrastTest, EveryAuthoredMoodsTextsAndButtonsReadOnItsOwnSky) {
  std::vector<ColorsPreset> presets = MakeLevelPresets();
  presets.push_back(MakeOptionsPreset());
  presets.push_back(MakeWardrobePreset());
  presets.push_back(MakeEncyclopediaPreset());
  for (const ColorsPreset& preset : presets) {
    for (const std::string& problem : FindLowContrastColors(preset)) ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace game::presentation
