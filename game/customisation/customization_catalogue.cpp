// The game's catalogue of face parts. The first item of each category is the face a new game wears:
// Zimbor's own skin, round eyes and open smile, soft brows, and nothing more.
#include "game/customisation/customization_items.h"

namespace game::customisation {

namespace {

constexpr glm::vec4 Rgb(unsigned hex) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// Items of pictures holding `perPicture` items each, after `leading` items of no picture.
template <class Item>
std::vector<Item> Sheet(int pictures, int perPicture, int leadingEmpty, bool colour) {
  std::vector<Item> items;
  for (int i = 0; i < leadingEmpty; ++i) {
    Item empty;
    empty.textureIndex = 0;
    items.push_back(empty);
  }
  for (int picture = 1; picture <= pictures; ++picture) {
    for (int index = 1; index <= perPicture; ++index) {
      Item item;
      item.textureIndex = picture;
      item.itemIndex = index;
      if constexpr (requires { item.allowColorization; }) item.allowColorization = colour;
      items.push_back(item);
    }
  }
  return items;
}

}  // namespace

ZimborCustomizations MakeZimborCustomizations() {
  ZimborCustomizations c;
  CustomizationTextures& t = c.textures;
  for (int picture = 1; picture <= 8; ++picture) {
    CustomizationItemWithColor skin;
    skin.textureIndex = picture;
    skin.allowColorization = true;
    t.skins.push_back(skin);
  }
  t.mouths = Sheet<CustomizationItemWithIndex>(1, 9, 0, false);
  t.eyes = Sheet<CustomizationItemWithIndex>(1, 9, 0, false);
  t.eyebrows = Sheet<CustomizationItemWithIndexAndColor>(1, 9, 0, true);
  // No brows at all comes last, so the first face keeps its brows.
  CustomizationItemWithIndexAndColor noBrows;
  noBrows.textureIndex = 0;
  t.eyebrows.push_back(noBrows);
  t.glasses = Sheet<CustomizationItemWithIndex>(3, 3, 1, false);
  t.ears = Sheet<CustomizationItemWithIndexAndColor>(1, 9, 1, true);
  t.facialHair = Sheet<CustomizationFacialHairItem>(3, 3, 1, true);
  // Beards grow under the mouth; moustaches lie over its top.
  const bool underMouth[] = {false, true, true, true, true, true, false, true, false};
  for (std::size_t i = 0; i < 9; ++i) t.facialHair[i + 1].underMouth = underMouth[i];
  CustomizationHairItem bald;
  bald.textureIndex = 0;
  t.hair.push_back(bald);
  for (int picture = 1; picture <= 8; ++picture) {
    CustomizationHairItem hair;
    hair.textureIndex = picture;
    hair.allowColorization = true;
    hair.coverEars = picture == 3 || picture == 4 || picture == 6;
    t.hair.push_back(hair);
  }
  c.colors.skins = {Rgb(0xFFC98B), Rgb(0xFFE0C4), Rgb(0xF1C19E), Rgb(0xD9A074), Rgb(0xB87B52), Rgb(0x8D5A3B),
                    Rgb(0x5E3B28), Rgb(0x9EE08A), Rgb(0x8CCBF2), Rgb(0xC9A8F0), Rgb(0xFF9E7A), Rgb(0xF5E66E)};
  c.colors.hair = {Rgb(0x5A3A26), Rgb(0x2A2328), Rgb(0xF2D27A), Rgb(0xC8552E), Rgb(0x9B6A43), Rgb(0xE8E4DE),
                   Rgb(0xFF7FB5), Rgb(0x4C8FE8), Rgb(0x4FBF6A), Rgb(0x8E5BD8), Rgb(0xFF9F1C), Rgb(0x2EC4C4)};
  return c;
}

}  // namespace game::customisation
