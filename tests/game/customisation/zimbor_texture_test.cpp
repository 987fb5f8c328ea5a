// The composed face texture, drawn by the software canvas: where each part lands, in which order the
// parts layer, the rims that keep the cube's edges free of seams, and whole faces against reference
// pictures.
#include "game/customisation/zimbor_texture.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/null/null_renderer.h"
#include "game/customisation/face_part_pictures.h"
#include "tests/support/picture_compare.h"

namespace {

using engine::render::Texture;
using engine::resources::Image;
using game::customisation::DrawFacePartPicture;
using game::customisation::ZimborTexture;

// Picture coordinates of the target, y from the bottom.
glm::ivec4 PixelAt(const Image& image, int x, int yFromBottom) {
  const std::size_t offset =
      (static_cast<std::size_t>(image.height - 1 - yFromBottom) * static_cast<std::size_t>(image.width) +
       static_cast<std::size_t>(x)) *
      4;
  return {image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2], image.rgba[offset + 3]};
}

std::shared_ptr<Texture> Solid(glm::u8vec4 color) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 512 * 512; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
  return std::make_shared<Texture>(512, 512, std::move(rgba));
}

class ZimborTextureTest : public ::testing::Test {
 protected:
  Image Compose(bool release = true) {
    face.Compose(renderer, release);
    return renderer.ReadPixels(face.Get());
  }
  // A pixel in the middle of cell (x, y).
  glm::ivec4 CellMiddle(const Image& image, int x, int y) {
    return PixelAt(image, 2 + 170 * x + 84, 2 + 170 * y + 84);
  }

  engine::render::null::NullRenderer renderer;
  ZimborTexture face;
};

TEST_F(ZimborTextureTest, WithoutPicturesTheSixCubeCellsAndTheirRimsTakeTheSkinColourOnBlack) {
  face.SetSkin(nullptr, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  const Image image = Compose();
  const glm::ivec4 red(255, 0, 0, 255);
  const glm::ivec4 black(0, 0, 0, 255);
  for (const glm::ivec2 cell : {glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(0, 1), glm::ivec2(1, 1),
                                glm::ivec2(2, 1), glm::ivec2(1, 2)}) {
    EXPECT_EQ(CellMiddle(image, cell.x, cell.y), red) << cell.x << "," << cell.y;
  }
  for (const glm::ivec2 cell : {glm::ivec2(0, 0), glm::ivec2(0, 2), glm::ivec2(2, 2)}) {
    EXPECT_EQ(CellMiddle(image, cell.x, cell.y), black) << cell.x << "," << cell.y;
  }
  // The face cell with all its rims and corners covers 170 × 170 pixels, from x = 171 to 340.
  int covered = 0;
  for (int y = 0; y < 171; ++y) {
    for (int x = 165; x < 342; ++x) covered += PixelAt(image, x, y) == red ? 1 : 0;
  }
  EXPECT_EQ(covered, 170 * 170 + 170);  // and the chin cell's rim at x = 341
  EXPECT_EQ(PixelAt(image, 171, 1), red);
  EXPECT_EQ(PixelAt(image, 340, 170), red);
  EXPECT_EQ(PixelAt(image, 170, 0), black);
}

TEST_F(ZimborTextureTest, RimsRepeatTheEdgeOfTheSkinPicture) {
  // A white skin whose face cell has a blue border column on its left: the rim left of the cell must be
  // blue too, or the cube's edge shows a seam.
  auto skin = Solid({255, 255, 255, 255});
  std::vector<std::uint8_t>& pixels = skin->EditPixels();
  for (int y = 0; y < 512; ++y) {
    const std::size_t offset = (static_cast<std::size_t>(y) * 512 + 172) * 4;
    pixels[offset] = 0;
    pixels[offset + 1] = 0;
  }
  skin->filter = engine::render::TextureFilter::Nearest;
  face.SetSkin(skin, glm::vec4(1.0f));
  const Image image = Compose();
  EXPECT_EQ(PixelAt(image, 171, 50), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(image, 172, 50), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(PixelAt(image, 173, 50), glm::ivec4(255, 255, 255, 255));
}

TEST_F(ZimborTextureTest, FacialHairAndHairLayerByTheirFlags) {
  const auto mouth = Solid({255, 0, 0, 255});
  const auto beard = Solid({0, 0, 255, 255});
  const auto glasses = Solid({255, 0, 255, 255});
  const auto hair = Solid({0, 255, 0, 255});
  const auto ears = Solid({255, 255, 0, 255});
  // A beard under the mouth is drawn before it, a moustache after it (and after the eyebrows).
  for (const bool underMouth : {true, false}) {
    face.SetSkin(nullptr, glm::vec4(1.0f));
    face.SetMouth(mouth, 0);
    face.SetFacialHair(beard, glm::vec4(1.0f), 0, underMouth);
    EXPECT_EQ(CellMiddle(Compose(), 1, 0),
              underMouth ? glm::ivec4(255, 0, 0, 255) : glm::ivec4(0, 0, 255, 255));
  }
  // Hair over the ears comes last; otherwise before the glasses and the ears.
  for (const bool coverEars : {true, false}) {
    face.SetSkin(nullptr, glm::vec4(1.0f));
    face.SetGlasses(glasses, 0);
    face.SetHair(hair, glm::vec4(1.0f), coverEars);
    face.SetEars(ears, glm::vec4(1.0f), 0);
    const Image image = Compose();
    EXPECT_EQ(CellMiddle(image, 0, 1), coverEars ? glm::ivec4(0, 255, 0, 255) : glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(CellMiddle(image, 1, 0), coverEars ? glm::ivec4(0, 255, 0, 255) : glm::ivec4(255, 0, 255, 255));
  }
}

TEST_F(ZimborTextureTest, AfterComposingWithReleaseTheNextComposeDrawsOnlyTheSkinColour) {
  face.SetSkin(nullptr, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
  face.SetEyes(Solid({255, 0, 0, 255}), 0);
  EXPECT_EQ(CellMiddle(Compose(false), 1, 0), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(CellMiddle(Compose(true), 1, 0), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(CellMiddle(Compose(true), 1, 0), glm::ivec4(0, 255, 0, 255));
}

// Squares drawn only round what each cell shows must give the very pixels the whole squares give, in
// every orientation and rim set: the glasses and beards turned onto the sides, ears mirrored, hair whose
// rims run round the crown, sub-pictures from every row and column.
TEST_F(ZimborTextureTest, DrawingOnlyWhatTheCellsShowChangesNoPixel) {
  const glm::vec4 tint(0.8f, 0.6f, 0.4f, 1.0f);
  struct Face {
    int item;  // the sub-picture of eyes, mouth, brows, ears, glasses and beard
    const char* glasses;
    const char* facialHair;
    const char* hair;
    bool underMouth;
  };
  for (const Face f : {Face{0, "Glasses 1", "Facial Hair 1", "Hair 1", false},
                       Face{4, "Glasses 2", "Facial Hair 2", "Hair 3", true},
                       Face{8, "Glasses 3", "Facial Hair 3", "Hair 8", true}}) {
    Image drawn[2];
    for (const bool trim : {false, true}) {
      face.trimToContent = trim;
      face.SetSkin(DrawFacePartPicture("Skin 2"), tint);
      face.SetEyes(DrawFacePartPicture("Eyes 1"), f.item);
      face.SetMouth(DrawFacePartPicture("Mouths 1"), f.item);
      face.SetEyebrows(DrawFacePartPicture("Eyebrows 1"), tint, f.item);
      face.SetGlasses(DrawFacePartPicture(f.glasses), f.item);
      face.SetEars(DrawFacePartPicture("Ears 1"), tint, f.item);
      face.SetFacialHair(DrawFacePartPicture(f.facialHair), tint, f.item, f.underMouth);
      face.SetHair(DrawFacePartPicture(f.hair), tint, f.underMouth);
      drawn[trim ? 1 : 0] = Compose();
    }
    const test_support::PictureDifference difference = test_support::ComparePictures(drawn[1], drawn[0], 0);
    EXPECT_EQ(difference.differing, 0) << f.item << " " << f.hair << ": by up to " << difference.maximum;
  }
}

TEST_F(ZimborTextureTest, APictureDrawnOnAfterAComposeShowsAllOfItNextTime) {
  // Eyes only in the middle of their cell at first; then a dot in the cell's corner.
  auto eyes = Solid({0, 0, 0, 0});
  auto paint = [&eyes](int x, int yFromBottom) {
    const std::size_t offset =
        (static_cast<std::size_t>(511 - yFromBottom) * 512 + static_cast<std::size_t>(x)) * 4;
    std::fill_n(eyes->EditPixels().begin() + static_cast<std::ptrdiff_t>(offset), 4, std::uint8_t{255});
  };
  paint(2 + 84, 2 + 84);
  face.SetSkin(nullptr, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  face.SetEyes(eyes, 0);
  EXPECT_EQ(PixelAt(Compose(false), 172 + 1, 2 + 1), glm::ivec4(0, 0, 255, 255));
  paint(2 + 1, 2 + 1);
  eyes->MarkChanged();
  EXPECT_EQ(PixelAt(Compose(false), 172 + 1, 2 + 1), glm::ivec4(255, 255, 255, 255));
}

TEST(ZimborTextureOffsets, SubPicturesSitInTheirCells) {
  const float p0 = ZimborTexture::GetPositionForIndex(0);
  const float p1 = ZimborTexture::GetPositionForIndex(1);
  const float p2 = ZimborTexture::GetPositionForIndex(2);
  EXPECT_FLOAT_EQ(p1 * 512.0f, 172.0f);
  EXPECT_EQ(ZimborTexture::CalcOffsetFor9PatchIndex(4), glm::vec2(p1, p1));
  EXPECT_EQ(ZimborTexture::CalcOffsetFor9PatchIndex(5), glm::vec2(p2, p1));
  EXPECT_EQ(ZimborTexture::CalcOffsetFor3RowsIndex(5), glm::vec2(p0, p2));
  EXPECT_EQ(ZimborTexture::CalcOffsetFor3ColumnIndex(3), glm::vec2(p0, p0));
}

// Whole faces from the game's own pictures. ZIMBOR_UPDATE_REFERENCES=1 writes the pictures afresh
// (look at them before keeping them).
class ZimborTextureReferenceTest : public ZimborTextureTest {
 protected:
  void Check(const std::string& name) {
    const Image image = Compose();
    const std::filesystem::path path =
        std::filesystem::path(ZIMBOR_TEST_DATA_DIR) / "customisation" / (name + ".png");
    if (std::getenv("ZIMBOR_UPDATE_REFERENCES")) test_support::WritePng(image, path);
    const auto reference = test_support::LoadPng(path);
    ASSERT_TRUE(reference) << path;
    const auto difference = test_support::ComparePictures(image, *reference, 8);
    EXPECT_LT(difference.differing, 50) << name;
  }
  glm::vec4 skin{1.0f, 0.79f, 0.55f, 1.0f};
  glm::vec4 hairColor{0.35f, 0.23f, 0.15f, 1.0f};
};

TEST_F(ZimborTextureReferenceTest, PlainFace) {
  face.SetSkin(DrawFacePartPicture("Skin 1"), skin);
  face.SetEyes(DrawFacePartPicture("Eyes 1"), 0);
  face.SetMouth(DrawFacePartPicture("Mouths 1"), 0);
  Check("plain_face");
}

TEST_F(ZimborTextureReferenceTest, EveryCategorySet) {
  face.SetSkin(DrawFacePartPicture("Skin 2"), skin);
  face.SetEyes(DrawFacePartPicture("Eyes 1"), 4);
  face.SetMouth(DrawFacePartPicture("Mouths 1"), 2);
  face.SetEyebrows(DrawFacePartPicture("Eyebrows 1"), hairColor, 1);
  face.SetGlasses(DrawFacePartPicture("Glasses 1"), 0);
  face.SetEars(DrawFacePartPicture("Ears 1"), skin, 0);
  face.SetFacialHair(DrawFacePartPicture("Facial Hair 1"), hairColor, 0, false);
  face.SetHair(DrawFacePartPicture("Hair 1"), hairColor, false);
  Check("every_category");
}

TEST_F(ZimborTextureReferenceTest, FacialHairUnderTheMouth) {
  face.SetSkin(DrawFacePartPicture("Skin 1"), skin);
  face.SetEyes(DrawFacePartPicture("Eyes 1"), 0);
  face.SetMouth(DrawFacePartPicture("Mouths 1"), 0);
  face.SetFacialHair(DrawFacePartPicture("Facial Hair 1"), hairColor, 1, true);
  Check("facial_hair_under_mouth");
}

TEST_F(ZimborTextureReferenceTest, HairCoveringTheEars) {
  face.SetSkin(DrawFacePartPicture("Skin 1"), skin);
  face.SetEyes(DrawFacePartPicture("Eyes 1"), 0);
  face.SetMouth(DrawFacePartPicture("Mouths 1"), 0);
  face.SetEars(DrawFacePartPicture("Ears 1"), skin, 0);
  face.SetHair(DrawFacePartPicture("Hair 4"), hairColor, true);
  Check("hair_covers_ears");
}

TEST(FacePartPictures, EveryNamedPictureIsDrawnAndOtherNamesAreNot) {
  for (const char* prefix :
       {"Skin ", "Mouths ", "Eyes ", "Eyebrows ", "Glasses ", "Ears ", "Facial Hair ", "Hair "}) {
    const int count = game::customisation::CountFacePartPictures(prefix);
    ASSERT_GT(count, 0) << prefix;
    EXPECT_NE(DrawFacePartPicture(prefix + std::to_string(count)), nullptr) << prefix;
    EXPECT_EQ(DrawFacePartPicture(prefix + std::to_string(count + 1)), nullptr) << prefix;
  }
  for (const char* name : {"Skin 0", "Skin", "Skin x", "Skin -1", "Wings 1", "Skin 1 "}) {
    EXPECT_EQ(DrawFacePartPicture(name), nullptr) << name;
  }
}

}  // namespace
