// A level's image effect on the main camera, through the real level cycle: it fades in, its light stands
// still while the level is paused, a restart does not stack a second one, and it fades as its level
// starts to go and goes with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/post_process.h"
#include "engine/scene/object.h"
#include "engine/storage/memory_storage.h"
#include "game/board/tile_direction.h"
#include "game/flow/game_controller.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"
#include "game/presentation/decorations/decoration_templates.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using engine::render::PostProcess;

const char* const DAYBREAK_LEVEL = R"(level colorsPreset=1
legend S tile StartTile
legend E tile EndTile
layer 0
  S E
end
decoration Daybreak at 0 0 0
)";

const char* const PLAIN_LEVEL = R"(level colorsPreset=1
legend S tile StartTile
legend E tile EndTile
layer 0
  S E
end
)";

// The saved game's storage outlives the scene the fixture tears down.
struct EffectServices {
  engine::storage::MemoryStorage storage;
};

class LevelImageEffectTest : protected EffectServices, public scenario::ScenarioFixture {
 protected:
  // The main content's camera, the game's scenery and a short story to go on in, as the game has them.
  LevelImageEffectTest() {
    keepFinishedLevel = false;
    mainUnit.CreateObject("Main Camera").AddBehaviour<engine::render::Camera>();
    game::presentation::decorations::RegisterDecorationTemplates(scene);
    auto& savedGame = mainUnit.CreateObject("SavedGame").AddBehaviour<game::persistence::SavedGame>(storage);
    Controller().SetLevelProgress(&savedGame);
    Controller().storyLevelsCount = 3;
    Controller().storyHiddenLevelsCount = 0;
  }

  // The enabled effects on the main camera.
  int CountEffects() {
    engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
    if (!camera) return -1;
    int count = 0;
    for (const auto& behaviour : camera->GetObject().GetAllBehaviours()) {
      const auto* effect = dynamic_cast<const PostProcess*>(behaviour.get());
      if (effect && effect->IsEnabled()) ++count;
    }
    return count;
  }

  float EffectFloat(const char* name) {
    engine::render::Camera* camera = engine::render::Camera::GetMain(scene);
    const PostProcess* effect = camera ? PostProcess::Of(*camera) : nullptr;
    return effect ? effect->material->GetFloat(name) : -1.0f;
  }
};

TEST_F(LevelImageEffectTest, TheLightFadesInStandsStillWhilePausedAndGoesWithItsLevel) {
  AddLevelText("002", PLAIN_LEVEL);
  ASSERT_TRUE(LoadLevel(DAYBREAK_LEVEL, "001"));
  ASSERT_EQ(CountEffects(), 1);
  EXPECT_EQ(PostProcess::Of(*engine::render::Camera::GetMain(scene))->shader, "Daybreak");
  RunSeconds(2.0f);
  EXPECT_FLOAT_EQ(EffectFloat(PostProcess::STRENGTH), 1.0f);

  Controller().SetPaused(true);
  const float pausedAt = EffectFloat(PostProcess::TIME);
  RunSeconds(0.5f);
  EXPECT_EQ(EffectFloat(PostProcess::TIME), pausedAt) << "paused with the level";
  Controller().SetPaused(false);
  RunSeconds(0.5f);
  EXPECT_GT(EffectFloat(PostProcess::TIME), pausedAt);

  Controller().RestartLevel(false);
  ASSERT_TRUE(RunUntil([&] { return Controller().IsLevelLoadingInProgress(); }));
  ASSERT_TRUE(RunUntil([&] { return !Controller().IsLevelLoadingInProgress(); }));
  RunFrames(2);
  EXPECT_EQ(CountEffects(), 1) << "the restarted level's one effect, not two";

  // Finished: the next level has no effect of its own, and none stays behind.
  ASSERT_TRUE(RunUntil([&] { return GetZimbor() && GetZimbor()->CanMove(); }));
  Move(game::board::TileDirection::Right);
  EXPECT_TRUE(RunUntil([&] {
    return EffectFloat(PostProcess::STRENGTH) < 0.5f && Controller().GetCurrentLevelUnitName() == "001";
  })) << "the light fades as the level starts to go";
  ASSERT_TRUE(RunUntil([&] {
    return Controller().GetCurrentLevelUnitName() == "002" && !Controller().IsLevelLoadingInProgress();
  }));
  RunFrames(2);
  EXPECT_EQ(CountEffects(), 0);
}

}  // namespace
