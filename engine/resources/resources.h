// The game's read-only content (language records, levels, face-part pictures, fonts), found by a
// type (a subfolder of the content folder) and a name. Besides the repository's content folder there
// may be folders looked in after it: the build's own content (the font it takes from the system). A
// missing or damaged resource is logged by name and yields nothing; it never stops the game.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/image.h"

namespace engine::resources {

// A text file outside the content (a level or a move script named on a command line), read whole;
// false when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

class Resources {
 public:
  // The repository's content folder (ZIMBOR_CONTENT_DIR), then the build's (ZIMBOR_BUILT_CONTENT_DIR).
  Resources();
  // That folder alone.
  explicit Resources(std::filesystem::path root);

  // The first folder looked in.
  const std::filesystem::path& Root() const { return _roots.front(); }
  // Looks in `root` too, after the folders already known.
  void AddRoot(std::filesystem::path root) { _roots.push_back(std::move(root)); }

  // Each loader tries the exact name first, then the name with each of its extensions in order, so
  // "English" finds "English.txt" and "skin1" finds "skin1.png".
  static constexpr std::array<const char*, 2> TEXT_EXTENSIONS = {".txt", ".json"};
  static constexpr std::array<const char*, 1> IMAGE_EXTENSIONS = {".png"};
  static constexpr std::array<const char*, 6> BYTES_EXTENSIONS = {".ttf", ".otf",  ".png",
                                                                  ".txt", ".json", ".bin"};

  // The file as UTF-8 text, without a leading byte-order mark.
  std::optional<std::string> LoadText(std::string_view type, std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view type, std::string_view name) const;
  // The picture decoded to RGBA whatever its channels.
  std::optional<Image> LoadImage(std::string_view type, std::string_view name) const;

  // Whether a loader with those extensions would find the resource; quiet, for optional content.
  bool Has(std::string_view type, std::string_view name) const;

  // The file names in the type's folders, sorted, each once; hidden files and subfolders are left out. With
  // an extension (".txt"), only files with it, named without it, as the loaders accept them.
  std::vector<std::string> List(std::string_view type, std::string_view extension = {}) const;

 private:
  std::optional<std::filesystem::path> Find(std::string_view type, std::string_view name,
                                            std::span<const char* const> extensions, bool report) const;

  std::vector<std::filesystem::path> _roots;
};

}  // namespace engine::resources
