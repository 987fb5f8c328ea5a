// Zimbor's face choices, one manager for the whole run: the worn face and the unlocked counts live in
// the saved game; the manager wraps item and colour numbers into the unlocked ranges, randomises the
// face, keeps the wardrobe's undo history, loads the part pictures on demand and hands a face to a face
// texture. It is also Zimbor's face maker and what a wardrobe tile opens the wardrobe through.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/behaviour.h"
#include "game/board/wardrobe_services.h"
#include "game/customisation/customization_items.h"
#include "game/customisation/zimbor_texture.h"
#include "game/persistence/zimbor_customizations.h"
#include "game/player/zimbor_face.h"

namespace game::persistence {
class SavedGame;
}

namespace game::customisation {

class ZimborCustomizationsManager : public engine::scene::Behaviour,
                                    public player::IZimborFaces,
                                    public board::IWardrobeServices {
 public:
  using SavedFace = persistence::ZimborCustomizations;
  using Picture = ZimborTexture::Picture;

  struct Category {
    std::vector<const ICustomizationItem*> items;
    std::string prefix;
    // One slot per picture of the category; empty while not loaded.
    std::vector<Picture> textures;
    const std::vector<glm::vec4>* colors = nullptr;
    std::string GetTextureName(int textureIndex) const { return prefix + std::to_string(textureIndex); }
  };

  static constexpr std::array<CustomizationCategory, 8> CATEGORIES{
      CustomizationCategory::Skin,       CustomizationCategory::Mouth,   CustomizationCategory::Eyes,
      CustomizationCategory::Eyebrows,   CustomizationCategory::Glasses, CustomizationCategory::Ears,
      CustomizationCategory::FacialHair, CustomizationCategory::Hair};
  static constexpr std::size_t UndoStepsLimit = 1024;

  // The scene's one manager, or nullptr.
  static ZimborCustomizationsManager* instance(const engine::scene::Scene& scene);

  // Authored.
  ZimborCustomizations customizations = MakeZimborCustomizations();
  bool showAllCustomizations = false;
  // Draws (or loads) the picture of a name; the game's own drawings by default.
  std::function<Picture(const std::string& name)> pictureLoader;
  // Opens the wardrobe screen (set by the screens); cheat mode keeps the camera from rising.
  std::function<void(bool cheatMode)> openWardrobeMenu;

  // Becomes the instance (a later copy destroys its own object) and builds the categories.
  void Awake() override;
  void OnDestroy() override;
  // The worn face and the unlocked counts: the saved game's, or the manager's own for a run that keeps
  // no saved game (a level played on its own), so the wardrobe works there too.
  const SavedFace& GetCurrentFace() const { return *GetCurrent(); }
  const SavedFace& GetUnlockedFace() const { return *GetUnlocked(); }

  int GetSavedItemForCategory(CustomizationCategory category) const;
  void SetSavedItemForCategory(CustomizationCategory category, int index);
  int GetSavedColorItemForCategory(CustomizationCategory category) const;
  void SetSavedColorItemForCategory(CustomizationCategory category, int index);
  int GetUnlockedItemsCount(CustomizationCategory category) const;
  int GetUnlockedColorItemsCount(CustomizationCategory category) const;
  int WrapItemIndex(CustomizationCategory category, int itemIndex) const;
  int WrapColorItemIndex(CustomizationCategory category, int colorIndex) const;
  void RandomizeInSavedGame();
  bool DoesCategorySupportColorization(CustomizationCategory category) const;
  bool DoesItemSupportColorization(CustomizationCategory category, int itemIndex) const;

  void AddUndoStep();
  void ClearUndoSteps() { _undoSteps.clear(); }
  bool HasUndoSteps() const { return !_undoSteps.empty(); }
  std::size_t GetUndoStepsCount() const { return _undoSteps.size(); }
  bool Undo();

  void LoadSavedTextures();
  void LoadTextures(CustomizationCategory category);
  void LoadTexture(CustomizationCategory category, int index);
  void UnloadTexturesExcept(CustomizationCategory category, int index);
  // The pictures of the items from index − reach to index + reach (wrapped in the unlocked range), the
  // ones the wardrobe's cubes show and the next to slide in; the category's others are let go.
  void LoadTexturesAround(CustomizationCategory category, int index, int reach);
  void UnloadAllTextures();
  // How many part pictures are loaded now.
  int GetLoadedTexturesCount() const;

  std::unique_ptr<ZimborTexture> CreateZimborTexture() const;
  void SetupZimborTexture(ZimborTexture& zimborTexture, bool loadTextures);
  void SetupZimborTextureExceptCategory(ZimborTexture& zimborTexture,
                                        CustomizationCategory exceptionCategory);
  void SetupZimborTextureItem(ZimborTexture& zimborTexture, CustomizationCategory category, int itemIndex,
                              int colorIndex);
  // While the wardrobe shows, the pictures stay loaded after Zimbor's face is composed.
  void SetKeepTexturesLoaded(bool keep) { _keepTexturesLoaded = keep; }
  // Zimbor's face composed again from the saved face (after a cloud merge, after the wardrobe).
  void RefreshZimborFace();

  // Zimbor's face maker.
  std::unique_ptr<player::IZimborFace> CreateZimborFace() override;
  void ComposeWornFace(player::IZimborFace& face) override;
  void ComposeTestFace(player::IZimborFace& face, const player::ZimborTestFace& testFace) override;
  void Dress(engine::scene::Object& cube, const player::IZimborFace& face) override;

  // The wardrobe tiles' way in.
  bool IsLevelWaitingToUnload() const override;
  void UnlockAndOpenWardrobe(const Unlocks& unlocks) override;

 private:
  SavedFace* GetCurrent() const;
  SavedFace* GetUnlocked() const;
  Category* GetCategory(CustomizationCategory category);
  const Category* GetCategory(CustomizationCategory category) const;
  const ICustomizationItem* GetItem(CustomizationCategory category, int index) const;
  // The worn item's picture: the cached one, or one drawn for the caller alone.
  Picture GetWornPicture(CustomizationCategory category) const;
  void BuildCategories();

  // What the worn face was composed from: the choices, the ranges they wrap in, whether all shows, and
  // the renderer that holds it (a new one after a lost graphics context starts without it).
  struct WornFaceKey {
    SavedFace current;
    SavedFace unlocked;
    bool showAll = false;
    std::uint64_t rendererId = 0;
    bool operator==(const WornFaceKey&) const = default;
  };

  persistence::SavedGame* _savedGame = nullptr;
  std::shared_ptr<ZimborTexture> _wornFace;
  std::optional<WornFaceKey> _wornFaceKey;
  mutable SavedFace _ownCurrent;
  mutable SavedFace _ownUnlocked;
  std::map<CustomizationCategory, Category> _categories;
  std::deque<SavedFace> _undoSteps;
  bool _keepTexturesLoaded = false;
  engine::Signal<>::Id _faceReplacedListener = 0;
};

}  // namespace game::customisation
