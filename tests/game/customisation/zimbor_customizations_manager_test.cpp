// The face choices: wrapping into the unlocked ranges (and counts beyond the catalogue), randomising,
// the undo history and its limit, what a wardrobe tile unlocks and saves, tints that an item refuses,
// and the face surviving the merge of a second device's cloud copy.
#include "game/customisation/zimbor_customizations_manager.h"

#include <gtest/gtest.h>

#include "engine/render/null/null_renderer.h"
#include "engine/scene/scene.h"
#include "engine/storage/memory_storage.h"
#include "game/persistence/saved_game.h"

namespace game::customisation {
namespace {

using C = CustomizationCategory;
using persistence::SavedGame;

class ZimborCustomizationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }

  void Launch() {
    manager = nullptr;
    scene = std::make_unique<engine::scene::Scene>();
    saved = &scene->CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    manager = &scene->CreateObject("Customizations").AddBehaviour<ZimborCustomizationsManager>();
    manager->pictureLoader = [this](const std::string& name) {
      loaded.push_back(name);
      return std::make_shared<engine::render::Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255},
                                                       name);
    };
    manager->openWardrobeMenu = [this](bool cheatMode) { opened.push_back(cheatMode); };
  }

  engine::storage::MemoryStorage storage;
  std::unique_ptr<engine::scene::Scene> scene;
  SavedGame* saved = nullptr;
  ZimborCustomizationsManager* manager = nullptr;
  std::vector<std::string> loaded;
  std::vector<bool> opened;
};

TEST_F(ZimborCustomizationsManagerTest, NumbersWrapIntoTheUnlockedRange) {
  saved->unlockedZimborCustomizations.eyes = 3;
  struct Case {
    int index;
    int wrapped;
  };
  for (const Case c : {Case{0, 3}, Case{4, 1}, Case{-1, 2}, Case{3, 3}, Case{1, 1}, Case{7, 1}}) {
    EXPECT_EQ(manager->WrapItemIndex(C::Eyes, c.index), c.wrapped) << c.index;
  }
  // Mouths take no colour at all.
  EXPECT_EQ(manager->WrapColorItemIndex(C::Mouth, 5), 0);
  EXPECT_EQ(manager->GetUnlockedColorItemsCount(C::Glasses), 0);
  saved->unlockedZimborCustomizations.hairColor = 4;
  EXPECT_EQ(manager->WrapColorItemIndex(C::Hair, 5), 1);
}

TEST_F(ZimborCustomizationsManagerTest, CountsStayWithinTheCatalogue) {
  const int hairs = static_cast<int>(manager->customizations.textures.hair.size());
  saved->unlockedZimborCustomizations.hair = 999;
  saved->unlockedZimborCustomizations.mouth = 0;
  saved->unlockedZimborCustomizations.skinColor = -5;
  EXPECT_EQ(manager->GetUnlockedItemsCount(C::Hair), hairs);
  EXPECT_EQ(manager->WrapItemIndex(C::Hair, hairs + 1), 1);
  EXPECT_EQ(manager->GetUnlockedItemsCount(C::Mouth), 1);
  EXPECT_EQ(manager->WrapItemIndex(C::Mouth, 6), 1);
  EXPECT_EQ(manager->GetUnlockedColorItemsCount(C::Skin), 1);
  // Every catalogue item and colour when all are shown, whatever the save says.
  manager->showAllCustomizations = true;
  EXPECT_EQ(manager->GetUnlockedItemsCount(C::Mouth),
            static_cast<int>(manager->customizations.textures.mouths.size()));
  EXPECT_EQ(manager->GetUnlockedColorItemsCount(C::Ears),
            static_cast<int>(manager->customizations.colors.skins.size()));
  EXPECT_EQ(manager->GetUnlockedItemsCount(static_cast<C>(42)), 0);
}

TEST_F(ZimborCustomizationsManagerTest, TheCatalogueHasEnoughOfEveryPart) {
  const CustomizationTextures& t = manager->customizations.textures;
  for (const std::size_t count : {t.skins.size(), t.mouths.size(), t.eyes.size(), t.eyebrows.size(),
                                  t.glasses.size(), t.ears.size(), t.facialHair.size(), t.hair.size()}) {
    EXPECT_GE(count, 8u);
  }
  EXPECT_GE(manager->customizations.colors.skins.size(), 8u);
  EXPECT_GE(manager->customizations.colors.hair.size(), 8u);
}

TEST_F(ZimborCustomizationsManagerTest, RandomFacesStayInsideTheUnlockedRanges) {
  persistence::ZimborCustomizations& unlocked = saved->unlockedZimborCustomizations;
  unlocked = {2, 3, 1, 4, 2, 5, 3, 2, 2, 3, 6, 4, 7};
  for (int i = 0; i < 200; ++i) {
    manager->RandomizeInSavedGame();
    for (const C category : ZimborCustomizationsManager::CATEGORIES) {
      const int item = manager->GetSavedItemForCategory(category);
      EXPECT_GE(item, 1);
      EXPECT_LE(item, manager->GetUnlockedItemsCount(category));
      if (manager->DoesCategorySupportColorization(category)) {
        const int color = manager->GetSavedColorItemForCategory(category);
        EXPECT_GE(color, 1);
        EXPECT_LE(color, manager->GetUnlockedColorItemsCount(category));
      }
    }
  }
}

TEST_F(ZimborCustomizationsManagerTest, UndoKeepsTheLast1024StepsAndSwapsThemBack) {
  EXPECT_FALSE(manager->Undo());
  EXPECT_EQ(saved->currentZimborCustomizations, persistence::ZimborCustomizations{});
  for (int step = 1; step <= 1025; ++step) {
    manager->AddUndoStep();
    saved->currentZimborCustomizations.eyes = step + 1;
  }
  EXPECT_EQ(manager->GetUndoStepsCount(), 1024u);
  int undone = 0;
  while (manager->Undo()) ++undone;
  EXPECT_EQ(undone, 1024);
  // The oldest step (the face before the first change) was dropped: the face of the second is back.
  EXPECT_EQ(saved->currentZimborCustomizations.eyes, 2);
  EXPECT_FALSE(manager->HasUndoSteps());
}

TEST_F(ZimborCustomizationsManagerTest, AWardrobeTileRaisesCountsSavesOnlyWhenOneRoseAndOpensTheWardrobe) {
  saved->unlockedZimborCustomizations.hair = 6;
  board::IWardrobeServices::Unlocks unlocks;
  unlocks.fill(-1);
  manager->UnlockAndOpenWardrobe(unlocks);
  EXPECT_FALSE(storage.Exists(std::string(SavedGame::GetSaveFilePath())));
  EXPECT_EQ(opened, std::vector<bool>{false});

  unlocks[11] = 4;  // hairs: fewer than unlocked already
  unlocks[3] = 5;   // eyes
  manager->UnlockAndOpenWardrobe(unlocks);
  EXPECT_EQ(saved->unlockedZimborCustomizations.hair, 6);
  EXPECT_EQ(saved->unlockedZimborCustomizations.eyes, 5);
  EXPECT_TRUE(storage.Exists(std::string(SavedGame::GetSaveFilePath())));
  Launch();
  EXPECT_EQ(saved->unlockedZimborCustomizations.eyes, 5);
}

TEST_F(ZimborCustomizationsManagerTest, PicturesLoadOnDemandAndUnloadToTheOneShown) {
  saved->unlockedZimborCustomizations.hair = 9;
  saved->currentZimborCustomizations.hair = 3;
  manager->LoadSavedTextures();
  // Hair 1 is no hair at all, so hair 3 is the second picture; glasses 1 are none and load nothing.
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Hair 2"), 1);
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Glasses 1"), 0);
  manager->LoadTextures(C::Hair);
  manager->LoadTextures(C::Hair);
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "Hair 8"), 1);
  manager->UnloadTexturesExcept(C::Hair, 3);
  const int before = manager->GetLoadedTexturesCount();
  manager->UnloadAllTextures();
  EXPECT_EQ(manager->GetLoadedTexturesCount(), 0);
  EXPECT_GT(before, 0);
}

TEST_F(ZimborCustomizationsManagerTest, TheWardrobeKeepsOnlyThePicturesAroundTheShownItem) {
  saved->unlockedZimborCustomizations.hair = 9;
  // Around the first (bald) item: the last two and the next two, wrapped round.
  manager->LoadTexturesAround(C::Hair, 1, 2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Hair 1", "Hair 2", "Hair 7", "Hair 8"}));
  // Four steps on: the ones still in reach stay, the others go, and only the new ones are made.
  loaded.clear();
  manager->LoadTexturesAround(C::Hair, 5, 2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Hair 3", "Hair 4", "Hair 5", "Hair 6"}));
  EXPECT_EQ(manager->GetLoadedTexturesCount(), 5);
  // Eyes share one picture: however far the reach, it is made once.
  loaded.clear();
  manager->LoadTexturesAround(C::Eyes, 1, 4);
  EXPECT_EQ(loaded, std::vector<std::string>{"Eyes 1"});
}

// Counts, at each part drawn, how many of the pictures handed out are still alive.
class LivePicturesRenderer : public engine::render::null::NullRenderer {
 public:
  void DrawTexturedQuads(engine::render::RenderTarget& target, const engine::render::Texture* texture,
                         const glm::vec4& tint,
                         std::span<const engine::render::TexturedQuad> quads) override {
    if (texture) {
      drawn.push_back(texture->name);
      alive.push_back(static_cast<int>(
          std::count_if(pictures.begin(), pictures.end(), [](const auto& p) { return !p.expired(); })));
    }
    NullRenderer::DrawTexturedQuads(target, texture, tint, quads);
  }
  std::vector<std::weak_ptr<engine::render::Texture>> pictures;
  std::vector<std::string> drawn;
  std::vector<int> alive;
};

TEST_F(ZimborCustomizationsManagerTest, TheWornFaceHoldsOnePictureAtATime) {
  LivePicturesRenderer renderer;
  engine::render::Renderer* const previous = engine::render::Renderer::instance;
  engine::render::Renderer::instance = &renderer;
  manager->pictureLoader = [&renderer](const std::string& name) {
    auto picture = std::make_shared<engine::render::Texture>(1, 1, std::vector<std::uint8_t>(4, 255), name);
    renderer.pictures.push_back(picture);
    return picture;
  };
  saved->unlockedZimborCustomizations.hair = 9;
  saved->currentZimborCustomizations.hair = 3;
  saved->unlockedZimborCustomizations.glasses = 2;
  saved->currentZimborCustomizations.glasses = 2;
  auto face = manager->CreateZimborFace();
  manager->ComposeWornFace(*face);
  engine::render::Renderer::instance = previous;
  // Each worn part's own picture, in the layers' order (hair that leaves the ears free goes under the
  // glasses), each made only once its part is drawn: the ones before it are gone, the next not made.
  EXPECT_EQ(renderer.drawn,
            (std::vector<std::string>{"Skin 1", "Eyes 1", "Mouths 1", "Eyebrows 1", "Hair 2", "Glasses 1"}));
  EXPECT_EQ(renderer.alive, std::vector<int>(renderer.drawn.size(), 1));
  EXPECT_EQ(manager->GetLoadedTexturesCount(), 0);
}

TEST_F(ZimborCustomizationsManagerTest, EveryZimborWearsTheFaceComposedOnceUntilItsChoicesChange) {
  auto renderer = std::make_unique<engine::render::null::NullRenderer>();
  engine::render::Renderer* const previous = engine::render::Renderer::instance;
  engine::render::Renderer::instance = renderer.get();
  auto first = manager->CreateZimborFace();
  manager->ComposeWornFace(*first);
  EXPECT_FALSE(loaded.empty());
  // The next level's Zimbor wears the same face, drawn already.
  loaded.clear();
  auto next = manager->CreateZimborFace();
  manager->ComposeWornFace(*next);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(next->GetTextureName(), first->GetTextureName());
  // A test face is the Zimbor's own and leaves the worn one alone; back in the worn face, nothing is drawn.
  manager->ComposeTestFace(*next, player::ZimborTestFace{});
  EXPECT_NE(next->GetTextureName(), first->GetTextureName());
  manager->ComposeWornFace(*next);
  EXPECT_EQ(next->GetTextureName(), first->GetTextureName());
  EXPECT_TRUE(loaded.empty());
  // New choices, or a new renderer (after a lost graphics context), draw it again.
  saved->unlockedZimborCustomizations.eyes = 3;
  saved->currentZimborCustomizations.eyes = 2;
  manager->ComposeWornFace(*next);
  EXPECT_FALSE(loaded.empty());
  loaded.clear();
  renderer = std::make_unique<engine::render::null::NullRenderer>();
  engine::render::Renderer::instance = renderer.get();
  manager->ComposeWornFace(*next);
  EXPECT_FALSE(loaded.empty());
  engine::render::Renderer::instance = previous;
}

TEST_F(ZimborCustomizationsManagerTest, AnItemThatRefusesTintIsDrawnWhiteAndTheWornColourStays) {
  manager->pictureLoader = nullptr;
  engine::render::null::NullRenderer renderer;
  saved->unlockedZimborCustomizations.skinColor = 3;
  saved->currentZimborCustomizations.skinColor = 2;
  for (const bool allow : {true, false}) {
    manager->customizations.textures.skins[0].allowColorization = allow;
    auto texture = manager->CreateZimborTexture();
    manager->SetupZimborTexture(*texture, false);
    texture->Compose(renderer, true);
    const engine::resources::Image image = renderer.ReadPixels(texture->Get());
    const std::size_t middle = (static_cast<std::size_t>(511 - 86) * 512 + 256) * 4;
    const glm::vec4 expected = allow ? manager->customizations.colors.skins[1] : glm::vec4(1.0f);
    EXPECT_NEAR(image.rgba[middle] / 255.0f, expected.r, 0.01f) << allow;
    EXPECT_NEAR(image.rgba[middle + 2] / 255.0f, expected.b, 0.01f) << allow;
  }
  EXPECT_EQ(saved->currentZimborCustomizations.skinColor, 2);
}

TEST_F(ZimborCustomizationsManagerTest, TheFaceSurvivesTheMergeOfAnotherDevicesCloudCopy) {
  // The other device: a face of its own and more hair unlocked, fewer eyes.
  engine::storage::MemoryStorage otherStorage;
  engine::scene::Scene otherScene;
  SavedGame& other = otherScene.CreateObject("SavedGame").AddBehaviour<SavedGame>(otherStorage);
  other.currentZimborCustomizations = {3, 2, 4, 2, 1, 1, 2, 1, 1, 3, 2, 5, 4};
  other.unlockedZimborCustomizations = {3, 3, 4, 2, 1, 1, 2, 1, 1, 3, 2, 7, 4};
  saved->unlockedZimborCustomizations.eyes = 6;
  saved->currentZimborCustomizations.eyes = 6;

  ASSERT_TRUE(saved->MergeCloudSavedGameData(other.GetCloudSavedGameData()));
  EXPECT_EQ(saved->currentZimborCustomizations, other.currentZimborCustomizations);
  EXPECT_EQ(saved->unlockedZimborCustomizations.hair, 7);
  EXPECT_EQ(saved->unlockedZimborCustomizations.eyes, 6);
  // The merged face is on the device and is what the next launch wears.
  Launch();
  EXPECT_EQ(manager->GetSavedItemForCategory(C::Hair), 5);
  EXPECT_EQ(manager->WrapItemIndex(C::Hair, manager->GetSavedItemForCategory(C::Hair)), 5);
}

}  // namespace
}  // namespace game::customisation
