// Finding content by type and name, refusing names that could reach outside the content folder,
// and turning pictures into RGBA. Fixtures live in tests/data/resources.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine::resources {
namespace {

namespace fs = std::filesystem;

// Joined onto a folder that comes from the build as a macro. Tests only read from here; the two
// that need files of their own write them under the system's temporary folder.
const fs::path FIXTURES = fs::path(ZIMBOR_TEST_DATA_DIR) / "resources";

TEST(ResourcesTest, FindsTextByExactNameOrByExtension) {
  Resources resources(FIXTURES);
  struct Case {
    const char* type;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"languages", "English", "greeting = Hello\n"},
      {"languages", "English.txt", "greeting = Hello\n"},
      {"languages", "German", "{\"greeting\": \"Hallo\"}\n"},
      {"languages", "Polish", "greeting = Cze\xC5\x9B\xC4\x87\n"},  // the byte-order mark is dropped
      {"levels/nested", "deep", "inside a subfolder\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resources.LoadText(c.type, c.name), std::optional<std::string>(c.expected))
        << c.type << "/" << c.name;
  }
  // The raw bytes come back untouched, the final newline included, and the bare name works here as
  // it does for text.
  EXPECT_EQ(resources.LoadBytes("levels", "001"),
            (std::vector<std::uint8_t>{'l', 'e', 'v', 'e', 'l', ' ', 'o', 'n', 'e', '\n'}));
}

// A missing resource is an ordinary result: each loader returns nullopt and logs the type and name
// as asked for, without throwing.
TEST(ResourcesTest, AMissingResourceIsNamedAndGivesNothing) {
  Resources resources(FIXTURES);
  // Must exist before the calls whose messages it is asked about.
  LogCapture log;
  EXPECT_EQ(resources.LoadText("languages", "Klingon"), std::nullopt);
  EXPECT_TRUE(log.Contains("resource not found: languages/Klingon")) << log.Text();
  EXPECT_EQ(resources.LoadImage("customisation", "skin7"), std::nullopt);
  EXPECT_TRUE(log.Contains("resource not found: customisation/skin7")) << log.Text();
  EXPECT_EQ(resources.LoadBytes("fonts", "Main"), std::nullopt);
  EXPECT_TRUE(log.Contains("resource not found: fonts/Main")) << log.Text();
  // levels/nested does exist, as the first test loads a file from it, so a lookup that only
  // checked for existence would get this wrong.
  EXPECT_EQ(resources.LoadText("levels", "nested"), std::nullopt) << "a folder is not a resource";
  EXPECT_FALSE(resources.Has("languages", "Klingon"));
  EXPECT_TRUE(resources.Has("languages", "German"));
}

TEST(ResourcesTest, NamesThatCouldLeaveTheContentFolderAreRefused) {
  // The root is one level deeper than usual so that climbing out would reach real files. "nested"
  // with "../001.txt" would land on levels/001.txt, which exists, so nullopt shows that the name
  // was refused and not just missing.
  Resources resources(FIXTURES / "levels");
  const std::pair<const char*, const char*> bad[] = {
      {"nested", "../001.txt"}, {"nested", ".."},   {"nested", "."},  {"nested", ""},
      {"nested", "a/b"},        {"nested", "a\\b"}, {"..", "001"},    {"nested/..", "001"},
      {"/etc", "passwd"},       {"", "001"},        {".", "001.txt"}, {"nested//", "deep"},
  };
  // Type and name are checked alike. An absolute type such as "/etc" matters because joining an
  // absolute path with the / operator of std::filesystem drops the root in front of it.
  for (const auto& [type, name] : bad) {
    SCOPED_TRACE(std::string(type) + " | " + name);
    // A new capture for each pair, so that a message from an earlier pair cannot satisfy the
    // check.
    LogCapture log;
    EXPECT_EQ(resources.LoadText(type, name), std::nullopt);
    EXPECT_EQ(resources.LoadBytes(type, name), std::nullopt);
    EXPECT_TRUE(log.Contains("refused resource name")) << log.Text();
  }
}

// Only files are listed: the nested folder is left out. Order is by byte value, so digits come
// before capitals and "P001.txt" before "README.md".
TEST(ResourcesTest, ListsAFolderSorted) {
  Resources resources(FIXTURES);
  EXPECT_EQ(resources.List("levels"),
            (std::vector<std::string>{"001.txt", "002.txt", "P001.txt", "README.md"}));
  // Giving an extension does two things: it filters, which drops README.md, and it strips the
  // ending, so the results can be passed straight back to the loaders.
  EXPECT_EQ(resources.List("levels", ".txt"), (std::vector<std::string>{"001", "002", "P001"}));
  EXPECT_EQ(resources.List("languages", ".txt"), (std::vector<std::string>{"English", "Polish"}));

  LogCapture log;
  EXPECT_TRUE(resources.List("missing").empty());
  EXPECT_TRUE(log.Contains("missing")) << log.Text();
  // This path leads back to the fixtures folder itself, which exists, so the empty list comes from
  // the rule on names.
  EXPECT_TRUE(resources.List("../resources").empty());
}

// The build's own content (the font it takes from the system) is a folder looked in after content/.
TEST(ResourcesTest, ALaterFolderAddsWhatTheFirstLacksAndNeverShadowsIt) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path built = fs::temp_directory_path() / ("zimbor-built-content-" + std::to_string(getpid()));
  fs::create_directories(built / "levels");
  fs::create_directories(built / "fonts");
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(built / "levels" / "001.txt") << "shadowed\n";
  std::ofstream(built / "levels" / "003.txt") << "level three\n";
  std::ofstream(built / "fonts" / "Game.ttf") << "font";
  Resources resources(FIXTURES);
  // Roots are searched in the order they were added. 001 is in both, and the text from the
  // fixtures must win; 003 is only in this one.
  resources.AddRoot(built);

  EXPECT_EQ(resources.LoadText("levels", "001"), std::optional<std::string>("level one\n"));
  EXPECT_EQ(resources.LoadText("levels", "003"), std::optional<std::string>("level three\n"));
  EXPECT_TRUE(resources.Has("fonts", "Game"));
  // The lists of both roots are merged and sorted as one: 003 falls between 002 and P001, and 001
  // appears once although both roots have it.
  EXPECT_EQ(resources.List("levels", ".txt"), (std::vector<std::string>{"001", "002", "003", "P001"}));
  LogCapture log;
  EXPECT_EQ(resources.List("fonts"), (std::vector<std::string>{"Game.ttf"}));
  // A root with nothing to offer for a type must stay silent as long as another root answers.
  EXPECT_TRUE(log.Text().empty()) << log.Text();
  EXPECT_EQ(resources.LoadText("levels", "004"), std::nullopt);
  EXPECT_TRUE(log.Contains("levels/004")) << log.Text();
  fs::remove_all(built);
}

// The file is found but its content is not a picture. The message carries the name with its
// extension, although the caller gave none, so the exact file can be traced.
TEST(ResourcesTest, ADamagedPictureIsReportedByName) {
  Resources resources(FIXTURES);
  LogCapture log;
  EXPECT_EQ(resources.LoadImage("customisation", "broken"), std::nullopt);
  EXPECT_TRUE(log.Contains("cannot decode image customisation/broken.png")) << log.Text();
}

// A picture written by stb_image_write in RGB comes back as RGBA with opaque alpha, rows from the top.
TEST(ResourcesTest, LoadsAWrittenPngAsRgba) {
  fs::path root = fs::temp_directory_path() / ("zimbor-resources-" + std::to_string(::getpid()));
  fs::create_directories(root / "customisation");
  const std::uint8_t rgb[] = {255, 0,  0,  0,  255, 0,  0,  0,  255,  // top row: red, green, blue
                              10,  20, 30, 40, 50,  60, 70, 80, 90};  // bottom row
  // The arguments are width 3, height 2, 3 channels and a row stride of 9 bytes. The function
  // returns 0 on failure.
  ASSERT_NE(stbi_write_png((root / "customisation" / "face1.png").c_str(), 3, 2, 3, rgb, 3 * 3), 0);

  std::optional<Image> image = Resources(root).LoadImage("customisation", "face1");
  // Removed before the checks, so a failing one does not leave the folder behind; the pixels are
  // already in memory.
  fs::remove_all(root);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  std::vector<std::uint8_t> expected;
  // Takes three bytes at a time and adds 255 as alpha: 18 bytes in, 24 out. At i = 3 it appends 0,
  // 255, 0, 255, the green pixel.
  for (std::size_t i = 0; i < sizeof rgb; i += 3)
    expected.insert(expected.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  EXPECT_EQ(image->rgba, expected);
}

TEST(ImageTest, EncodesAndDecodesWithAlpha) {
  // Four pixels of four bytes, with alpha 0, 128, 4 and 255. The colours under low alpha must
  // survive exactly, so neither direction may multiply colour by alpha.
  Image image{2, 2, {0, 0, 0, 0, 255, 255, 255, 128, 1, 2, 3, 4, 200, 100, 50, 255}};
  std::vector<std::uint8_t> png = EncodePng(image);
  ASSERT_FALSE(png.empty());
  std::optional<Image> back = DecodeImage(png, "memory");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 2);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);

  // A 2 by 2 picture needs 16 bytes and this has 3. The encoder must notice that before reading
  // past the end, and it answers with an empty vector.
  EXPECT_TRUE(EncodePng(Image{2, 2, {1, 2, 3}}).empty()) << "pixels that do not match the size";
  EXPECT_TRUE(EncodePng(Image{}).empty());
  LogCapture log;
  EXPECT_EQ(DecodeImage({}, "empty"), std::nullopt);
  // The second argument of DecodeImage is only a label, and it is what the log names when decoding
  // fails.
  EXPECT_TRUE(log.Contains("empty")) << log.Text();
}

}  // namespace
}  // namespace engine::resources
