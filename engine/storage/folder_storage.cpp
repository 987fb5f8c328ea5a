/*
 * Keeps game files in a real folder through POSIX calls. Each operation first has Resolve turn its
 * game path into a file path under the root, and stops if that is refused. A write follows a fixed
 * order: create the folder, fill a temporary file, sync it, close it, rename it over the target,
 * sync the folder. The crash guarantee rests on that order. System errors are logged here and
 * reach the caller as false or an empty optional.
 */
#include "engine/storage/folder_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

void LogFailure(std::string_view what, const fs::path& path, int error) {
  LogError("storage: cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

void LogFailure(std::string_view what, const fs::path& path, const std::error_code& error) {
  LogError("storage: cannot " + std::string(what) + " " + path.string() + ": " + error.message());
}

// Closes a descriptor on every way out of a function.
class FileDescriptor {
 public:
  // Takes ownership of fd; a negative value from a failed open is accepted and never closed.
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return _fd; }
  bool IsOpen() const { return _fd >= 0; }
  // Returns false when closing reports an error (a delayed write error counts as a failed write).
  bool Close() {
    if (_fd < 0) return true;
    int result = ::close(_fd);
    // Forgotten even when close fails, so that the destructor cannot close a number that another
    // open has been given since.
    _fd = -1;
    return result == 0;
  }

 private:
  int _fd;
};

// Makes a finished rename durable; folders that cannot be opened or synced (some file systems) are
// not worth failing the write for, since the file itself is already on disk.
void SyncFolder(const fs::path& folder) {
  // A rename changes the folder's own entries, so the folder needs a sync of its own besides the
  // file's.
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

// write may take fewer bytes than offered: of 10000 bytes it may accept 4096, and the next turn
// offers the remaining 5904 from offset 4096. On failure errno is left for the caller. An empty
// span succeeds without a write.
bool WriteEverything(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(result);
  }
  return true;
}

}  // namespace

FolderStorage::FolderStorage(std::filesystem::path root) : _root(std::move(root)) {
  std::error_code error;
  fs::create_directories(_root, error);
  if (error) {
    LogFailure("create the data folder", _root, error);
    return;
  }
  RemoveStaleTempFiles();
}

void FolderStorage::RemoveStaleTempFiles() {
  // A write cut short by a crash leaves its temporary file behind; one still this young may belong to
  // another copy of the game writing right now.
  const fs::file_time_type now = fs::file_time_type::clock::now();
  std::error_code error;
  // increment overwrites error, so trouble with one entry does not end the loop, while a failure
  // to open or advance the listing does.
  for (fs::directory_iterator it(_root, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(TEMP_PREFIX, 0) != 0 || !it->is_regular_file(error)) continue;
    const fs::file_time_type written = it->last_write_time(error);
    // A file aged 59 seconds stays and one aged 60 goes. A time stamp in the future gives a
    // negative age, so that file stays too.
    if (error || now - written < STALE_TEMP_AGE) continue;
    fs::remove(it->path(), error);
    if (error) LogFailure("remove the left-over", it->path(), error);
    error.clear();
  }
}

std::optional<std::filesystem::path> FolderStorage::Resolve(std::string_view path) const {
  std::optional<std::string> relative = NormalizeGamePath(path);
  if (!relative) return std::nullopt;
  // The relative path must have no leading slash: joining an absolute path would replace the root
  // instead of extending it.
  return _root / *relative;
}

bool FolderStorage::Exists(std::string_view path) const {
  std::optional<fs::path> file = Resolve(path);
  if (!file) return false;
  std::error_code error;
  return fs::is_regular_file(*file, error);
}

// Reads in blocks until read returns 0, so the size need not be known beforehand. An empty file
// gives an empty vector, which differs from the nullopt of a failure.
std::optional<std::vector<std::uint8_t>> FolderStorage::ReadAll(std::string_view path) const {
  std::optional<fs::path> file = Resolve(path);
  if (!file) return std::nullopt;
  FileDescriptor fd(::open(file->c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    LogFailure("read", *file, errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  while (true) {
    ssize_t result = ::read(fd.Get(), buffer, sizeof buffer);
    if (result < 0) {
      if (errno == EINTR) continue;
      // Reading a folder fails here with EISDIR.
      LogFailure("read", *file, errno);
      return std::nullopt;
    }
    if (result == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + result);
  }
  return bytes;
}

bool FolderStorage::WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) {
  std::optional<fs::path> file = Resolve(path);
  if (!file) return false;
  fs::path folder = file->parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    LogFailure("create the folder for", *file, error);
    return false;
  }

  // The temporary file lives in the same folder so that the final rename never crosses devices.
  std::string temp = (folder / (std::string(TEMP_PREFIX) + file->filename().string() + "-XXXXXX")).string();
  // mkstemp replaces the six X characters in place, so temp must be writable and holds the real
  // name afterwards: "save.dat" gives ".tmp-save.dat-" and six generated characters.
  FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.IsOpen()) {
    LogFailure("create a temporary file for", *file, errno);
    return false;
  }
  // The cause comes in as an argument because logging and closing may change errno. Close does
  // nothing if the descriptor is already closed.
  auto discard = [&](int cause) {
    LogFailure("write", *file, cause);
    fd.Close();
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteEverything(fd.Get(), bytes)) return discard(errno);
  // The contents must reach the disk before the rename, or a crash could leave the final name on
  // incomplete data.
  if (::fsync(fd.Get()) != 0) return discard(errno);
  // Closed before the rename, so that an error reported this late still leaves the old file in
  // place.
  if (!fd.Close()) return discard(errno);
  if (::rename(temp.c_str(), file->c_str()) != 0) return discard(errno);
  SyncFolder(folder);
  return true;
}

bool FolderStorage::Move(std::string_view from, std::string_view to) {
  std::optional<fs::path> source = Resolve(from);
  std::optional<fs::path> target = Resolve(to);
  if (!source || !target) return false;
  std::error_code error;
  // rename would move a folder just as well, so anything but a regular file is turned away first.
  if (!fs::is_regular_file(*source, error)) {
    LogError("storage: cannot move " + source->string() + ": there is no such file");
    return false;
  }
  fs::create_directories(target->parent_path(), error);
  if (error) {
    LogFailure("create the folder for", *target, error);
    return false;
  }
  if (::rename(source->c_str(), target->c_str()) != 0) {
    // Saved at once, since building the message may change errno.
    int cause = errno;
    LogError("storage: cannot move " + source->string() + " to " + target->string() + ": " +
             std::strerror(cause));
    return false;
  }
  SyncFolder(target->parent_path());
  return true;
}

bool FolderStorage::Delete(std::string_view path) {
  std::optional<fs::path> file = Resolve(path);
  if (!file) return false;
  std::error_code error;
  // Looks at the entry itself without following a symbolic link, which matches unlink: the link is
  // removed, not its target.
  fs::file_status status = fs::symlink_status(*file, error);
  if (status.type() == fs::file_type::not_found) return true;
  if (fs::is_directory(status)) {
    LogError("storage: cannot delete " + file->string() + ": it is a folder");
    return false;
  }
  // ENOENT means the file vanished after the check above, which is the result the caller wanted.
  if (::unlink(file->c_str()) != 0 && errno != ENOENT) {
    LogFailure("delete", *file, errno);
    return false;
  }
  return true;
}

}  // namespace engine::storage
