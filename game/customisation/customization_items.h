// The catalogue of Zimbor's face parts: the eight categories, the kinds of item a category lists (which
// picture holds an item, where in it, whether it takes a colour, how it layers) and the colour lists.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace game::customisation {

enum class CustomizationCategory : int32_t {
  Skin = 0,
  Mouth = 1,
  Eyes = 2,
  Eyebrows = 3,
  Glasses = 4,
  Ears = 5,
  FacialHair = 6,
  Hair = 7,
};

class ICustomizationItem {
 public:
  virtual ~ICustomizationItem() = default;
  // The 1-based number of the category's picture that holds the item; 0 for an item drawn as nothing.
  virtual int GetTextureIndex() const = 0;
  // The 1-based place of the item inside its picture; −1 for pictures that hold one item.
  virtual int GetItemIndex() const = 0;
  virtual bool IsColorizationAllowed() const = 0;
  virtual bool UnderMouth() const = 0;
  virtual bool CoversEars() const = 0;
};

struct CustomizationItemWithColor : ICustomizationItem {
  int textureIndex = 1;
  bool allowColorization = false;
  int GetTextureIndex() const override { return textureIndex; }
  int GetItemIndex() const override { return -1; }
  bool IsColorizationAllowed() const override { return allowColorization; }
  bool UnderMouth() const override { return false; }
  bool CoversEars() const override { return false; }
};

struct CustomizationItemWithIndex : ICustomizationItem {
  int textureIndex = 1;
  int itemIndex = 1;
  int GetTextureIndex() const override { return textureIndex; }
  int GetItemIndex() const override { return itemIndex; }
  bool IsColorizationAllowed() const override { return false; }
  bool UnderMouth() const override { return false; }
  bool CoversEars() const override { return false; }
};

struct CustomizationItemWithIndexAndColor : ICustomizationItem {
  int textureIndex = 1;
  bool allowColorization = false;
  int itemIndex = 1;
  int GetTextureIndex() const override { return textureIndex; }
  int GetItemIndex() const override { return itemIndex; }
  bool IsColorizationAllowed() const override { return allowColorization; }
  bool UnderMouth() const override { return false; }
  bool CoversEars() const override { return false; }
};

struct CustomizationFacialHairItem : ICustomizationItem {
  int textureIndex = 1;
  bool allowColorization = false;
  int itemIndex = 1;
  bool underMouth = false;
  int GetTextureIndex() const override { return textureIndex; }
  int GetItemIndex() const override { return itemIndex; }
  bool IsColorizationAllowed() const override { return allowColorization; }
  bool UnderMouth() const override { return underMouth; }
  bool CoversEars() const override { return false; }
};

struct CustomizationHairItem : ICustomizationItem {
  int textureIndex = 1;
  bool allowColorization = false;
  bool coverEars = false;
  int GetTextureIndex() const override { return textureIndex; }
  int GetItemIndex() const override { return -1; }
  bool IsColorizationAllowed() const override { return allowColorization; }
  bool UnderMouth() const override { return false; }
  bool CoversEars() const override { return coverEars; }
};

struct CustomizationTextures {
  std::vector<CustomizationItemWithColor> skins;
  std::vector<CustomizationItemWithIndex> mouths;
  std::vector<CustomizationItemWithIndex> eyes;
  std::vector<CustomizationItemWithIndexAndColor> eyebrows;
  std::vector<CustomizationItemWithIndex> glasses;
  std::vector<CustomizationItemWithIndexAndColor> ears;
  std::vector<CustomizationFacialHairItem> facialHair;
  std::vector<CustomizationHairItem> hair;
};

struct CustomizationColors {
  std::vector<glm::vec4> skins;
  std::vector<glm::vec4> hair;
};

struct ZimborCustomizations {
  CustomizationTextures textures;
  CustomizationColors colors;
};

// The game's own catalogue: the items of the pictures drawn in face_part_pictures.cpp, and the skin and
// hair colours.
ZimborCustomizations MakeZimborCustomizations();

}  // namespace game::customisation
