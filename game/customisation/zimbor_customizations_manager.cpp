/*
 * Keeps the choices that make up Zimbor's face, limits them to what is unlocked, and turns them
 * into the texture the cubes wear. Awake builds a catalogue per category; a saved 1-based index is
 * wrapped into the unlocked items, the item names a picture slot, and the picture goes with its
 * colour to a ZimborTexture, which Compose then draws. The worn texture is shared by the faces
 * made here and is redrawn when the key of its choices changes, while test faces get a texture of
 * their own. Changing a choice does not redraw anything by itself.
 */
#include "game/customisation/zimbor_customizations_manager.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/customisation/face_part_pictures.h"
#include "game/customisation/zimbor_face_mesh.h"
#include "game/flow/game_controller.h"
#include "game/persistence/saved_game.h"
#include "game/player/zimbor.h"

namespace game::customisation {

using persistence::SavedGame;
using C = CustomizationCategory;

namespace {

using SavedFace = ZimborCustomizationsManager::SavedFace;

// A member pointer serves both records of this type: in the current face the field is the chosen
// index, in the unlocked one the number of items available.
int32_t SavedFace::*ItemField(C category) {
  switch (category) {
    case C::Skin:
      return &SavedFace::skin;
    case C::Mouth:
      return &SavedFace::mouth;
    case C::Eyes:
      return &SavedFace::eyes;
    case C::Eyebrows:
      return &SavedFace::eyebrows;
    case C::Glasses:
      return &SavedFace::glasses;
    case C::Ears:
      return &SavedFace::ears;
    case C::FacialHair:
      return &SavedFace::facialHair;
    case C::Hair:
      return &SavedFace::hair;
  }
  return nullptr;
}

int32_t SavedFace::*ColorField(C category) {
  switch (category) {
    case C::Skin:
      return &SavedFace::skinColor;
    case C::Eyebrows:
      return &SavedFace::eyebrowsColor;
    case C::Ears:
      return &SavedFace::earsColor;
    case C::FacialHair:
      return &SavedFace::facialHairColor;
    case C::Hair:
      return &SavedFace::hairColor;
    default:
      // Mouth, eyes and glasses have no colour field; callers take the null as "no colour".
      return nullptr;
  }
}

// ((index − 1) mod n, made non-negative) + 1.
int Wrap(int index, int n) {
  // An empty range gives 0, which GetItem refuses as it counts from 1.
  if (n <= 0) return 0;
  // The remainder keeps the sign of a negative index, so it is corrected below. With n = 5, index
  // 0 gives −1, then 4, then 5; index 6 gives 1.
  const int wrapped = (index - 1) % n;
  return (wrapped < 0 ? wrapped + n : wrapped) + 1;
}

template <class Item>
std::vector<const ICustomizationItem*> Pointers(const std::vector<Item>& items) {
  std::vector<const ICustomizationItem*> pointers;
  // These point into the catalogue's own vectors, so adding or removing items there calls for
  // BuildCategories again.
  for (const Item& item : items) pointers.push_back(&item);
  return pointers;
}

// The face texture of one cube, as Zimbor holds it: the worn face every Zimbor shares, or a test face
// of its own.
class ZimborFace : public player::IZimborFace {
 public:
  explicit ZimborFace(std::shared_ptr<ZimborTexture> texture) : texture(std::move(texture)) {}
  const std::string& GetTextureName() const override { return texture->GetName(); }
  // Replaceable: ComposeWornFace puts the shared texture here, ComposeTestFace a separate one when
  // needed.
  std::shared_ptr<ZimborTexture> texture;
};

}  // namespace

ZimborCustomizationsManager* ZimborCustomizationsManager::instance(const engine::scene::Scene& scene) {
  return scene.GetService<ZimborCustomizationsManager>();
}

void ZimborCustomizationsManager::Awake() {
  engine::scene::Scene& scene = GetScene();
  // When another manager already holds the service, this one removes its object and registers
  // nothing.
  if (!scene.ClaimService(this)) {
    scene.Destroy(GetObject());
    return;
  }
  scene.SetService<player::IZimborFaces>(this);
  scene.SetService<board::IWardrobeServices>(this);
  // A loader set before Awake is kept; otherwise the pictures are drawn by code.
  if (!pictureLoader) pictureLoader = [](const std::string& name) { return DrawFacePartPicture(name); };
  _savedGame = SavedGame::instance(scene);
  // The listener captures this manager, so OnDestroy has to take it off again.
  if (_savedGame)
    _faceReplacedListener = _savedGame->onCurrentFaceReplaced.Add([this] { RefreshZimborFace(); });
  BuildCategories();
}

void ZimborCustomizationsManager::OnDestroy() {
  engine::scene::Scene& scene = GetScene();
  // A duplicate that lost the claim in Awake must not release the services of the manager that
  // holds them.
  if (instance(scene) != this) return;
  // The pointer is used just while the scene still names the same saved game, since a replaced one
  // may already be gone.
  if (_savedGame && _faceReplacedListener != 0 && SavedGame::instance(scene) == _savedGame) {
    _savedGame->onCurrentFaceReplaced.Remove(_faceReplacedListener);
  }
  scene.ReleaseService<player::IZimborFaces>(this);
  scene.ReleaseService<board::IWardrobeServices>(this);
  scene.ReleaseService(this);
}

void ZimborCustomizationsManager::BuildCategories() {
  const CustomizationTextures& t = customizations.textures;
  const CustomizationColors& colors = customizations.colors;
  auto make = [](std::vector<const ICustomizationItem*> items, std::string prefix,
                 const std::vector<glm::vec4>* list) {
    Category category;
    category.items = std::move(items);
    category.prefix = std::move(prefix);
    category.colors = list;
    // Slots are counted by picture, not by item, because several items may share one picture:
    // texture indices 1, 1 and 2 need two slots.
    int largest = 0;
    for (const ICustomizationItem* item : category.items)
      largest = std::max(largest, item->GetTextureIndex());
    category.textures.resize(static_cast<std::size_t>(largest));
    return category;
  };
  // This also drops the pictures loaded so far, as the slots live in the categories.
  _categories.clear();
  // Colour lists are held by pointer and shared: ears use the skin colours, eyebrows and facial
  // hair the hair colours. A null list marks a category without colours.
  _categories[C::Skin] = make(Pointers(t.skins), "Skin ", &colors.skins);
  _categories[C::Mouth] = make(Pointers(t.mouths), "Mouths ", nullptr);
  _categories[C::Eyes] = make(Pointers(t.eyes), "Eyes ", nullptr);
  _categories[C::Eyebrows] = make(Pointers(t.eyebrows), "Eyebrows ", &colors.hair);
  _categories[C::Glasses] = make(Pointers(t.glasses), "Glasses ", nullptr);
  _categories[C::Ears] = make(Pointers(t.ears), "Ears ", &colors.skins);
  _categories[C::FacialHair] = make(Pointers(t.facialHair), "Facial Hair ", &colors.hair);
  _categories[C::Hair] = make(Pointers(t.hair), "Hair ", &colors.hair);
}

SavedFace* ZimborCustomizationsManager::GetCurrent() const {
  // Without a saved game the manager's own record is used, so choices still work in such a scene
  // but are not kept in any save.
  return _savedGame ? &_savedGame->currentZimborCustomizations : &_ownCurrent;
}

SavedFace* ZimborCustomizationsManager::GetUnlocked() const {
  return _savedGame ? &_savedGame->unlockedZimborCustomizations : &_ownUnlocked;
}

ZimborCustomizationsManager::Category* ZimborCustomizationsManager::GetCategory(C category) {
  const auto found = _categories.find(category);
  return found == _categories.end() ? nullptr : &found->second;
}

const ZimborCustomizationsManager::Category* ZimborCustomizationsManager::GetCategory(C category) const {
  const auto found = _categories.find(category);
  return found == _categories.end() ? nullptr : &found->second;
}

const ICustomizationItem* ZimborCustomizationsManager::GetItem(C category, int index) const {
  const Category* c = GetCategory(category);
  // Indices count from 1. Anything outside the catalogue gives null, so callers may pass a raw
  // saved index, −1 or the 0 of an empty wrap.
  if (!c || index < 1 || index > static_cast<int>(c->items.size())) return nullptr;
  return c->items[static_cast<std::size_t>(index - 1)];
}

// ---- The worn face and the counts ----

int ZimborCustomizationsManager::GetSavedItemForCategory(C category) const {
  // The index comes back as stored and may lie beyond the unlocked items; wrapping is left to the
  // users of the value.
  const SavedFace* current = GetCurrent();
  const auto field = ItemField(category);
  return current && field ? current->*field : -1;
}

void ZimborCustomizationsManager::SetSavedItemForCategory(C category, int index) {
  SavedFace* current = GetCurrent();
  const auto field = ItemField(category);
  // Stored without a range check, a save to disk or a redraw.
  if (current && field) current->*field = index;
}

int ZimborCustomizationsManager::GetSavedColorItemForCategory(C category) const {
  const SavedFace* current = GetCurrent();
  const auto field = ColorField(category);
  return current && field ? current->*field : -1;
}

void ZimborCustomizationsManager::SetSavedColorItemForCategory(C category, int index) {
  SavedFace* current = GetCurrent();
  const auto field = ColorField(category);
  if (current && field) current->*field = index;
}

// A count from the saved game is kept within the catalogue: more than it holds counts as all of it,
// and every category keeps at least its first item.
int ZimborCustomizationsManager::GetUnlockedItemsCount(C category) const {
  const Category* c = GetCategory(category);
  const auto field = ItemField(category);
  if (!c || !field) return 0;
  const int size = static_cast<int>(c->items.size());
  if (showAllCustomizations) return size;
  const SavedFace* unlocked = GetUnlocked();
  const int saved = unlocked ? unlocked->*field : 1;
  // The lower bound drops to 0 for an empty catalogue, as clamp needs its bounds in order. With 5
  // items, a saved 9 gives 5 and a saved 0 gives 1.
  return std::clamp(saved, std::min(1, size), size);
}

int ZimborCustomizationsManager::GetUnlockedColorItemsCount(C category) const {
  const Category* c = GetCategory(category);
  const auto field = ColorField(category);
  // The colour count is separate from the item count: it comes from the unlocked record's colour
  // field and is limited by the colour list.
  if (!c || !field || !c->colors) return 0;
  const int size = static_cast<int>(c->colors->size());
  if (showAllCustomizations) return size;
  const SavedFace* unlocked = GetUnlocked();
  const int saved = unlocked ? unlocked->*field : 1;
  return std::clamp(saved, std::min(1, size), size);
}

int ZimborCustomizationsManager::WrapItemIndex(C category, int itemIndex) const {
  // Stepping past either end of the unlocked items comes round to the other. The result depends on
  // the count: saved item 7 with 5 unlocked shows item 2, and shows item 7 once 7 are unlocked.
  return Wrap(itemIndex, GetUnlockedItemsCount(category));
}

int ZimborCustomizationsManager::WrapColorItemIndex(C category, int colorIndex) const {
  return Wrap(colorIndex, GetUnlockedColorItemsCount(category));
}

void ZimborCustomizationsManager::RandomizeInSavedGame() {
  engine::random::Random& random = GetScene().GetRandom();
  for (const C category : CATEGORIES) {
    const int items = GetUnlockedItemsCount(category);
    // The + 1 turns a zero-based draw into a 1-based index. An empty category keeps its old
    // choice.
    if (items > 0) SetSavedItemForCategory(category, random.Range(0, items) + 1);
    const int colors = GetUnlockedColorItemsCount(category);
    // A colour is drawn even when the chosen item takes none, so it is there once an item that
    // does is picked.
    if (colors > 0) SetSavedColorItemForCategory(category, random.Range(0, colors) + 1);
  }
}

bool ZimborCustomizationsManager::DoesCategorySupportColorization(C category) const {
  const Category* c = GetCategory(category);
  return c && c->colors && !c->colors->empty();
}

bool ZimborCustomizationsManager::DoesItemSupportColorization(C category, int itemIndex) const {
  if (!DoesCategorySupportColorization(category)) return false;
  // Within a category that has colours, single items can still refuse them, so the item itself is
  // asked, after the same wrapping the face uses.
  const ICustomizationItem* item = GetItem(category, WrapItemIndex(category, itemIndex));
  return item && item->IsColorizationAllowed();
}

// ---- Undo ----

void ZimborCustomizationsManager::AddUndoStep() {
  const SavedFace* current = GetCurrent();
  if (!current) return;
  // The oldest step makes room for the new one, so the history stays bounded.
  if (_undoSteps.size() >= UndoStepsLimit) _undoSteps.pop_front();
  // A copy is stored, so this has to be called before the change that should be undoable.
  _undoSteps.push_back(current->Clone());
}

bool ZimborCustomizationsManager::Undo() {
  SavedFace* current = GetCurrent();
  if (_undoSteps.empty() || !current) return false;
  // The swap leaves the undone face in the step, which is then dropped, so there is no redo.
  // Redrawing the face is up to the caller.
  current->Swap(_undoSteps.back());
  _undoSteps.pop_back();
  return true;
}

// ---- Pictures ----

void ZimborCustomizationsManager::LoadTexture(C category, int index) {
  Category* c = GetCategory(category);
  const ICustomizationItem* item = GetItem(category, index);
  if (!c || !item) return;
  const int t = item->GetTextureIndex();
  // An item may name no picture (0 or less); it then has no slot to fill.
  if (t <= 0 || t > static_cast<int>(c->textures.size())) return;
  Picture& slot = c->textures[static_cast<std::size_t>(t - 1)];
  // A filled slot is left alone. If the loader returns null the slot stays empty, and the next
  // call tries again.
  if (!slot && pictureLoader) slot = pictureLoader(c->GetTextureName(t));
}

void ZimborCustomizationsManager::LoadTextures(C category) {
  Category* c = GetCategory(category);
  if (!c || !pictureLoader) return;
  // Goes through the slots, not the unlocked items, so pictures of locked items are loaded too.
  for (std::size_t t = 0; t < c->textures.size(); ++t) {
    if (!c->textures[t]) c->textures[t] = pictureLoader(c->GetTextureName(static_cast<int>(t) + 1));
  }
}

void ZimborCustomizationsManager::LoadSavedTextures() {
  for (const C category : CATEGORIES) LoadTexture(category, GetSavedItemForCategory(category));
}

void ZimborCustomizationsManager::UnloadTexturesExcept(C category, int index) {
  Category* c = GetCategory(category);
  if (!c) return;
  const ICustomizationItem* kept = index >= 1 ? GetItem(category, index) : nullptr;
  // Slots are numbered from 1 here, so 0 matches none and everything is dropped. The comparison is
  // by picture, so a picture shared with the kept item stays.
  const int keptSlot = kept ? kept->GetTextureIndex() : 0;
  for (std::size_t t = 0; t < c->textures.size(); ++t) {
    // This gives up the manager's own reference; a picture held elsewhere lives on.
    if (static_cast<int>(t) + 1 != keptSlot) c->textures[t].reset();
  }
}

void ZimborCustomizationsManager::LoadTexturesAround(C category, int index, int reach) {
  Category* c = GetCategory(category);
  if (!c) return;
  // The needed slots are marked first and changed afterwards, so a picture in both the old and the
  // new neighbourhood is not dropped and drawn again.
  std::vector<bool> needed(c->textures.size(), false);
  for (int d = -reach; d <= reach; ++d) {
    // Neighbours wrap round the unlocked items: with 8 unlocked, index 1 and a reach of 1 need
    // items 8, 1 and 2.
    const ICustomizationItem* item = GetItem(category, WrapItemIndex(category, index + d));
    const int t = item ? item->GetTextureIndex() : 0;
    if (t > 0 && t <= static_cast<int>(needed.size())) needed[static_cast<std::size_t>(t - 1)] = true;
  }
  for (std::size_t t = 0; t < c->textures.size(); ++t) {
    if (!needed[t]) {
      c->textures[t].reset();
    } else if (!c->textures[t] && pictureLoader) {
      c->textures[t] = pictureLoader(c->GetTextureName(static_cast<int>(t) + 1));
    }
  }
}

void ZimborCustomizationsManager::UnloadAllTextures() {
  // The −1 names no item, so no slot is kept.
  for (const C category : CATEGORIES) UnloadTexturesExcept(category, -1);
}

int ZimborCustomizationsManager::GetLoadedTexturesCount() const {
  int count = 0;
  for (const auto& [category, c] : _categories) {
    // Counts filled slots, so a picture shared by several items counts once.
    for (const Picture& picture : c.textures) count += picture ? 1 : 0;
  }
  return count;
}

// ---- Faces ----

std::unique_ptr<ZimborTexture> ZimborCustomizationsManager::CreateZimborTexture() const {
  auto texture = std::make_unique<ZimborTexture>();
  texture->Setup();
  return texture;
}

void ZimborCustomizationsManager::SetupZimborTexture(ZimborTexture& zimborTexture, bool loadTextures) {
  for (const C category : CATEGORIES) {
    const int item = GetSavedItemForCategory(category);
    // The index is wrapped as SetupZimborTextureItem wraps it, so the loaded picture is the one it
    // will look for.
    if (loadTextures) LoadTexture(category, WrapItemIndex(category, item));
    SetupZimborTextureItem(zimborTexture, category, item, GetSavedColorItemForCategory(category));
  }
}

void ZimborCustomizationsManager::SetupZimborTextureExceptCategory(ZimborTexture& zimborTexture,
                                                                   C exceptionCategory) {
  for (const C category : CATEGORIES) {
    // The texture keeps whatever it was last given for this category.
    if (category == exceptionCategory) continue;
    SetupZimborTextureItem(zimborTexture, category, GetSavedItemForCategory(category),
                           GetSavedColorItemForCategory(category));
  }
}

void ZimborCustomizationsManager::SetupZimborTextureItem(ZimborTexture& zimborTexture, C category,
                                                         int itemIndex, int colorIndex) {
  const Category* c = GetCategory(category);
  if (!c) return;
  const int items = GetUnlockedItemsCount(category);
  // Past this check the wrapped index lies between 1 and the unlocked count, which never exceeds
  // the catalogue, so the list below is indexed without another test.
  if (items <= 0) return;
  const int i = WrapItemIndex(category, itemIndex) - 1;
  const int colors = GetUnlockedColorItemsCount(category);
  // With no colours to wrap into, the index passes through unchanged; the missing or empty list is
  // caught below.
  const int colorPosition = colors > 0 ? WrapColorItemIndex(category, colorIndex) - 1 : colorIndex;
  const ICustomizationItem& item = *c->items[static_cast<std::size_t>(i)];
  const int t = item.GetTextureIndex();
  // Stays null when the slot is empty; nothing is loaded here. Callers either load beforehand or
  // give Compose a way to fetch pictures.
  Picture picture;
  if (t > 0 && t <= static_cast<int>(c->textures.size()))
    picture = c->textures[static_cast<std::size_t>(t - 1)];
  // White is the neutral tint for items that take no colour.
  glm::vec4 color(1.0f);
  if (item.IsColorizationAllowed() && c->colors && colorPosition >= 0 &&
      colorPosition < static_cast<int>(c->colors->size())) {
    color = (*c->colors)[static_cast<std::size_t>(colorPosition)];
  }
  // Item indices count from 1 and the setters get them from 0; an index of 0 is treated as 1.
  const int subItem = std::max(item.GetItemIndex() - 1, 0);
  switch (category) {
    case C::Skin:
      zimborTexture.SetSkin(picture, color);
      break;
    case C::Mouth:
      zimborTexture.SetMouth(picture, subItem);
      break;
    case C::Eyes:
      zimborTexture.SetEyes(picture, subItem);
      break;
    case C::Eyebrows:
      zimborTexture.SetEyebrows(picture, color, subItem);
      break;
    case C::Glasses:
      zimborTexture.SetGlasses(picture, subItem);
      break;
    case C::Ears:
      zimborTexture.SetEars(picture, color, subItem);
      break;
    case C::FacialHair:
      zimborTexture.SetFacialHair(picture, color, subItem, item.UnderMouth());
      break;
    case C::Hair:
      zimborTexture.SetHair(picture, color, item.CoversEars());
      break;
  }
}

void ZimborCustomizationsManager::RefreshZimborFace() {
  // Without a Zimbor in the scene there is nothing to refresh.
  if (player::Zimbor* zimbor = player::Zimbor::instance(GetScene())) zimbor->RefreshTexture();
}

std::unique_ptr<player::IZimborFace> ZimborCustomizationsManager::CreateZimborFace() {
  if (!_wornFace) _wornFace = CreateZimborTexture();
  // The face shares the worn texture at once, but drawing waits for ComposeWornFace.
  return std::make_unique<ZimborFace>(_wornFace);
}

// Outside the wardrobe nobody needs the pictures until the face changes again, so none is cached: each
// is drawn when its part is, and goes once the part is drawn, one picture alive at a time.
// The worn face is composed once into a texture every Zimbor wears, level after level, and again only
// when the choices it was made from change.
void ZimborCustomizationsManager::ComposeWornFace(player::IZimborFace& face) {
  // The cast is unchecked, so the face must be one that CreateZimborFace made.
  auto& zimborFace = static_cast<ZimborFace&>(face);
  if (!_wornFace) _wornFace = CreateZimborTexture();
  // This also brings a face back from a test texture to the shared one.
  zimborFace.texture = _wornFace;
  const engine::render::Renderer* renderer = engine::render::Renderer::instance;
  // The key holds what the result depends on. The unlocked counts and the show-all flag belong in
  // it because they change how indices wrap, and the renderer's id forces a redraw under a new
  // renderer.
  const WornFaceKey key{GetCurrentFace(), GetUnlockedFace(), showAllCustomizations,
                        renderer ? renderer->GetId() : 0};
  if (_wornFaceKey == key) return;
  // Skipped while the pictures are to stay loaded; GetWornPicture then reuses the cached ones.
  if (!_keepTexturesLoaded) UnloadAllTextures();
  // Nothing is loaded at this step: the callback passed to Compose supplies each picture when
  // asked.
  SetupZimborTexture(*_wornFace, false);
  _wornFace->Compose(true, [this](C category) { return GetWornPicture(category); });
  // Without a renderer nothing was drawn, so the next Zimbor tries again.
  _wornFaceKey = renderer ? std::optional<WornFaceKey>(key) : std::nullopt;
}

ZimborCustomizationsManager::Picture ZimborCustomizationsManager::GetWornPicture(C category) const {
  const Category* c = GetCategory(category);
  const ICustomizationItem* item =
      GetItem(category, WrapItemIndex(category, GetSavedItemForCategory(category)));
  if (!c || !item) return nullptr;
  const int t = item->GetTextureIndex();
  if (t <= 0 || t > static_cast<int>(c->textures.size())) return nullptr;
  // A cached picture is preferred. One made below is not put in its slot, so it lives just as long
  // as the caller holds it.
  if (const Picture& cached = c->textures[static_cast<std::size_t>(t - 1)]) return cached;
  return pictureLoader ? pictureLoader(c->GetTextureName(t)) : nullptr;
}

void ZimborCustomizationsManager::ComposeTestFace(player::IZimborFace& face,
                                                  const player::ZimborTestFace& f) {
  auto& zimborFace = static_cast<ZimborFace&>(face);
  // A test face is this Zimbor's alone.
  if (!zimborFace.texture || zimborFace.texture == _wornFace) zimborFace.texture = CreateZimborTexture();
  ZimborTexture& texture = *zimborFace.texture;
  // The test values go straight to the texture, without wrapping, unlock limits or the saved face.
  texture.SetSkin(f.skinTexture, f.skinColor);
  texture.SetEyes(f.eyesTexture, f.eyesIndex);
  texture.SetMouth(f.mouthTexture, f.mouthIndex);
  texture.SetEyebrows(f.eyebrowsTexture, f.eyebrowsColor, f.eyebrowsIndex);
  texture.SetFacialHair(f.facialHairTexture, f.facialHairColor, f.facialHairIndex, f.facialHairUnderMouth);
  texture.SetGlasses(f.glassesTexture, f.glassesIndex);
  texture.SetHair(f.hairTexture, f.hairColor, f.hairCoverEars);
  texture.SetEars(f.earsTexture, f.earsColor, f.earsIndex);
  // No picture callback is needed because the test face brings its pictures, and no key is kept,
  // so each call draws again.
  texture.Compose(true);
}

void ZimborCustomizationsManager::Dress(engine::scene::Object& cube, const player::IZimborFace& face) {
  auto* renderer = cube.GetBehaviour<engine::render::MeshRenderer>();
  if (!renderer) return;
  const player::Zimbor* zimbor = cube.GetBehaviour<player::Zimbor>();
  // The mesh depends on the direction the face looks; a cube without a Zimbor gets the one for
  // straight up.
  renderer->mesh =
      GetZimborFaceMesh(cube.GetScene(), zimbor ? zimbor->faceDirection : glm::vec3(0.0f, 1.0f, 0.0f));
  renderer->GetMaterial()->SetTexture("_MainTex", face.GetTextureName());
}

// ---- Wardrobe tiles ----

bool ZimborCustomizationsManager::IsLevelWaitingToUnload() const {
  const flow::GameController* controller = flow::GameController::instance(GetScene());
  // Without a game controller no level can be waiting, so the answer is false.
  return controller && controller->IsWaitingToUnloadLevel();
}

void ZimborCustomizationsManager::UnlockAndOpenWardrobe(const Unlocks& unlocks) {
  if (SavedFace* unlocked = GetUnlocked()) {
    bool changed = false;
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
      // Entries are matched to fields by position, so `unlocks` must follow the order of
      // SavedFace::FIELDS.
      int32_t& field = unlocked->*SavedFace::FIELDS[i].member;
      // Counts can rise but not fall: with 3 unlocked, 5 raises the count to 5 and 2 leaves it at
      // 3.
      if (unlocks[i] > field) {
        field = unlocks[i];
        changed = true;
      }
    }
    // The save is written once after all the fields, and not at all when nothing was new.
    if (changed && _savedGame) _savedGame->Save();
  }
  // From here on the steps run even when nothing was unlocked. Zimbor is told first, so he already
  // counts as being in the wardrobe when the menu opens.
  if (player::Zimbor* zimbor = player::Zimbor::instance(GetScene())) zimbor->SetIsInWardrobe(true);
  if (openWardrobeMenu) openWardrobeMenu(false);
}

}  // namespace game::customisation
