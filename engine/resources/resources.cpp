/*
 * Finds and reads content files by type (a folder) and name across an ordered list of root
 * folders. The loaders all go through Find, which checks the names, then tries the roots in order;
 * the file found is read whole as bytes, which become text or an image as asked. List instead
 * merges the matching files of all roots into one sorted list. Failures are logged and come back
 * as an empty result. ReadTextFile stands apart: it takes a plain path and logs nothing.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

#ifndef ZIMBOR_CONTENT_DIR
#define ZIMBOR_CONTENT_DIR "content"
#endif

namespace engine::resources {
namespace {

namespace fs = std::filesystem;

std::string Label(std::string_view type, std::string_view name) {
  return std::string(type) + "/" + std::string(name);
}

bool IsSafeName(std::string_view name) {
  // The length 4 is given because the set contains a zero character, which would otherwise end the
  // string early. Refusing separators, colons and ".." keeps a name to one entry inside its
  // folder.
  return !name.empty() && name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// A type may name a nested folder ("customisation/hair"), but every part must be a plain name.
bool IsSafeType(std::string_view type) {
  if (type.empty()) return false;
  while (true) {
    std::size_t slash = type.find('/');
    // Checks one part per turn: "customisation/hair" has its slash at 13, so "customisation" is
    // checked, then "hair", where no slash is left and substr takes the rest. A leading, doubled
    // or trailing slash leaves an empty part, which is refused.
    if (!IsSafeName(type.substr(0, slash)) || type.substr(0, slash) == ".") return false;
    if (slash == std::string_view::npos) return true;
    type = type.substr(slash + 1);
  }
}

bool CheckNames(std::string_view type, std::string_view name, bool report) {
  // A name of "." passes IsSafeName but would mean the folder itself.
  if (IsSafeType(type) && IsSafeName(name) && name != ".") return true;
  if (report) LogError("refused resource name: \"" + Label(type, name) + "\"");
  return false;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  // The overload with an error code does not throw; a missing or unreachable path simply counts as
  // no file.
  return fs::is_regular_file(path, error);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file, const std::string& label) {
  // Cleared so that an old error is not reported as this one's reason; if opening sets none, EIO
  // stands in.
  errno = 0;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    LogError("cannot read resource " + label + ": " + std::strerror(errno != 0 ? errno : EIO));
    return std::nullopt;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    LogError("cannot read resource " + label + ": " + std::strerror(errno != 0 ? errno : EIO));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

Resources::Resources() : Resources(fs::path(ZIMBOR_CONTENT_DIR)) {
#ifdef ZIMBOR_BUILT_CONTENT_DIR
  // Added after the main content folder, so a file there is found before one of the same name
  // here.
  AddRoot(fs::path(ZIMBOR_BUILT_CONTENT_DIR));
#endif
}

Resources::Resources(std::filesystem::path root) : _roots{std::move(root)} {}

std::optional<std::filesystem::path> Resources::Find(std::string_view type, std::string_view name,
                                                     std::span<const char* const> extensions,
                                                     bool report) const {
  if (!CheckNames(type, name, report)) return std::nullopt;
  // Root order comes before extension order: a match with any listed extension in the first root
  // beats an exact name in the second. Within a root the exact name is tried first.
  for (const fs::path& root : _roots) {
    fs::path folder = root / fs::path(std::string(type));
    fs::path exact = folder / std::string(name);
    if (IsFile(exact)) return exact;
    for (const char* extension : extensions) {
      fs::path candidate = folder / (std::string(name) + extension);
      if (IsFile(candidate)) return candidate;
    }
  }
  if (report) LogError("resource not found: " + Label(type, name));
  return std::nullopt;
}

bool Resources::Has(std::string_view type, std::string_view name) const {
  // Asks without reporting, so a missing resource or a refused name logs nothing here.
  return Find(type, name, BYTES_EXTENSIONS, false).has_value();
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view type,
                                                              std::string_view name) const {
  std::optional<fs::path> file = Find(type, name, BYTES_EXTENSIONS, true);
  if (!file) return std::nullopt;
  // The label uses the file name found, extension included, so an error tells which candidate was
  // read.
  return ReadFile(*file, Label(type, file->filename().string()));
}

std::optional<std::string> Resources::LoadText(std::string_view type, std::string_view name) const {
  std::optional<fs::path> file = Find(type, name, TEXT_EXTENSIONS, true);
  if (!file) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*file, Label(type, file->filename().string()));
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  // Drops the three-byte UTF-8 byte order mark, so that callers' text starts with its first real
  // character.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::optional<Image> Resources::LoadImage(std::string_view type, std::string_view name) const {
  std::optional<fs::path> file = Find(type, name, IMAGE_EXTENSIONS, true);
  if (!file) return std::nullopt;
  std::string label = Label(type, file->filename().string());
  std::optional<std::vector<std::uint8_t>> bytes = ReadFile(*file, label);
  if (!bytes) return std::nullopt;
  return DecodeImage(*bytes, label);
}

std::vector<std::string> Resources::List(std::string_view type, std::string_view extension) const {
  std::vector<std::string> names;
  if (!IsSafeType(type)) {
    LogError("refused resource type: \"" + std::string(type) + "\"");
    return names;
  }
  std::string firstError;
  bool listed = false;
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    std::error_code error;
    fs::directory_iterator entries(_roots[i] / fs::path(std::string(type)), error);
    if (error) {
      // The build's folders hold only some types; only the main folder's absence is news.
      if (i == 0) firstError = error.message();
      continue;
    }
    listed = true;
    for (const fs::directory_entry& entry : entries) {
      std::string fileName = entry.path().filename().string();
      if (fileName.starts_with('.') || !entry.is_regular_file(error)) continue;
      if (extension.empty()) {
        names.push_back(std::move(fileName));
      } else if (fileName.size() > extension.size() && fileName.ends_with(extension)) {
        names.push_back(fileName.substr(0, fileName.size() - extension.size()));
      }
    }
  }
  // One readable root is enough, even if it holds no matching files; the error is logged only when
  // every root failed, and then it gives the main folder's reason.
  if (!listed) {
    LogError("cannot list resources " + std::string(type) + ": " + firstError);
    return names;
  }
  std::sort(names.begin(), names.end());
  // Unique drops only neighbouring repeats, so the sort must come first; a name present in several
  // roots is then listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  // `text` keeps its old content when the file cannot be opened.
  if (!in) return false;
  std::ostringstream buffer;
  // Streaming an empty file sets the buffer's fail bit, which is not looked at: the result is an
  // empty text and true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace engine::resources
