// The data folder's contract, checked on disk and in memory alike, plus what only the folder on
// disk must do (atomic writes, no stray files, staying inside its root) and where that folder lives.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/folder_storage.h"
#include "engine/storage/memory_storage.h"

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// Turns text into the byte vector that storage works with; empty text gives an empty vector.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// A fresh folder per test, removed afterwards; the parent stays visible so tests can check that
// nothing was written beside the root.
class TempFolder {
 public:
  // The name joins process id, suite and test, so tests running at the same time stay apart.
  TempFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // A slash left in the name would make a further folder level, and Parent would then no longer
    // be a single folder to clear.
    std::replace(name.begin(), name.end(), '/', '_');  // typed suites are named "Suite/0"
    _parent = fs::temp_directory_path() / ("zimbor-storage-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an interrupted run with the same process id may have left, so each test starts
    // empty.
    fs::remove_all(_parent);
    fs::create_directories(_parent);
  }
  ~TempFolder() {
    // With an error code, remove_all reports failure through it and does not throw, which a
    // destructor must not do.
    std::error_code ignored;
    fs::remove_all(_parent, ignored);
  }
  const fs::path& Parent() const { return _parent; }
  // Only named here, not created: making the folder is the storage's own job, and one of the tests
  // checks it.
  fs::path Root() const { return _parent / "data"; }

 private:
  fs::path _parent;
};

// Lists everything below the folder by relative path, subfolders included, so a stray file at any
// depth shows up. Sorted because the iterator promises no order.
std::vector<std::string> FileNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// ---- The contract, on both implementations ----

template <typename T>
class StorageContractTest : public testing::Test {
 protected:
  // Builds the storage under test from the type parameter. Both kinds sit behind the same
  // interface, so the tests below cannot tell which one they have.
  StorageContractTest() {
    if constexpr (std::is_same_v<T, FolderStorage>) {
      _storage = std::make_unique<FolderStorage>(_folder.Root());
    } else {
      _storage = std::make_unique<MemoryStorage>();
    }
  }
  Storage& GetStorage() { return *_storage; }

  // Declared before the storage because the constructor needs its path; in reverse order, the
  // storage is gone before its folder is removed.
  TempFolder _folder;
  std::unique_ptr<Storage> _storage;
};

using StorageTypes = testing::Types<FolderStorage, MemoryStorage>;
// Every TYPED_TEST below runs once per type. The tests write "this->" because the fixture depends
// on the type parameter, and its members are not found without it.
TYPED_TEST_SUITE(StorageContractTest, StorageTypes);

TYPED_TEST(StorageContractTest, WriteReadAndOverwrite) {
  Storage& storage = this->GetStorage();
  EXPECT_FALSE(storage.Exists("/save.dat"));

  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("first")));
  EXPECT_TRUE(storage.Exists("/save.dat"));
  EXPECT_TRUE(storage.Exists("save.dat")) << "the leading slash is optional";
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("first"));

  // Written without the slash and read with it: both spellings must reach the same file. The new
  // content replaces the old completely.
  ASSERT_TRUE(storage.WriteAll("save.dat", Bytes("second, longer than the first")));
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("second, longer than the first"));

  // Overwriting with nothing must leave an empty file. An optional that holds an empty vector
  // means that; nullopt is kept for failed reads.
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("")));
  std::optional<std::vector<std::uint8_t>> empty = storage.ReadAll("/save.dat");
  ASSERT_TRUE(empty.has_value()) << "an empty file is a file, not a failure";
  EXPECT_TRUE(empty->empty());

  // All 256 byte values survive (the save file is scrambled binary, not text).
  std::vector<std::uint8_t> binary(256);
  // Counts down from 255 at index 0 to 0 at index 255, so zero bytes and line ends are among the
  // content.
  for (int i = 0; i < 256; ++i) binary[i] = static_cast<std::uint8_t>(255 - i);
  // Neither folder exists yet: a write has to create what lies on the way.
  ASSERT_TRUE(storage.WriteAll("/sub/folder/blob.bin", binary));
  EXPECT_EQ(storage.ReadAll("/sub/folder/blob.bin"), binary);
}

TYPED_TEST(StorageContractTest, ReadingAMissingFileIsLoggedAndEmpty) {
  LogCapture log;
  // A failed read returns nullopt and logs the file's name; it does not throw.
  EXPECT_EQ(this->GetStorage().ReadAll("/save.dat"), std::nullopt);
  EXPECT_TRUE(log.Contains("save.dat")) << log.Text();
}

// The saved game's rotation: the old file becomes the backup, the new one takes its place.
TYPED_TEST(StorageContractTest, MoveReplacesTheDestinationAndDeleteRemoves) {
  Storage& storage = this->GetStorage();
  ASSERT_TRUE(storage.WriteAll("/save.bak", Bytes("oldest")));
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("older")));

  // The destination already exists and is replaced, so a rotation needs no delete first and has no
  // moment without a backup caused by the caller.
  ASSERT_TRUE(storage.Move("/save.dat", "/save.bak"));
  EXPECT_FALSE(storage.Exists("/save.dat"));
  EXPECT_EQ(storage.ReadAll("/save.bak"), Bytes("older"));

  ASSERT_TRUE(storage.Delete("/save.bak"));
  EXPECT_FALSE(storage.Exists("/save.bak"));
  EXPECT_TRUE(storage.Delete("/save.bak")) << "deleting what is not there leaves the wanted state";
}

TYPED_TEST(StorageContractTest, MovingAMissingFileFailsAndKeepsTheDestination) {
  Storage& storage = this->GetStorage();
  // Present beforehand to show that a failed move does not harm its destination: the last backup
  // must survive when there is no newer file to replace it.
  ASSERT_TRUE(storage.WriteAll("/save.bak", Bytes("backup")));
  LogCapture log;
  EXPECT_FALSE(storage.Move("/save.dat", "/save.bak"));
  EXPECT_TRUE(log.Contains("save.dat")) << log.Text();
  EXPECT_EQ(storage.ReadAll("/save.bak"), Bytes("backup"));
}

TYPED_TEST(StorageContractTest, PathsThatCouldLeaveTheFolderAreRefused) {
  Storage& storage = this->GetStorage();
  // Gives the moves below one valid side, so that a failure can only come from the bad path. It
  // also shows at the end that no refused call touched existing data.
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("keep me")));
  // Covers climbing out, empty and "." parts, a trailing slash, drive letters, backslashes and an
  // embedded zero byte. The last one is built with its length, 6, because a plain literal would
  // end at the zero and become just "x".
  const std::string bad[] = {"",
                             "/",
                             "..",
                             "/../escape.dat",
                             "a/../../escape.dat",
                             "./x.dat",
                             "a//b.dat",
                             "a/",
                             "C:/escape.dat",
                             "\\escape.dat",
                             "a\\b.dat",
                             "//host/x.dat",
                             "/./x",
                             std::string("x\0.dat", 6)};
  // Every operation must refuse on its own, and Move must check both of its paths, so each bad
  // path is tried as source and as destination.
  for (const std::string& path : bad) {
    SCOPED_TRACE("path \"" + path + "\"");
    LogCapture log;
    EXPECT_FALSE(storage.WriteAll(path, Bytes("evil")));
    EXPECT_FALSE(storage.Exists(path));
    EXPECT_EQ(storage.ReadAll(path), std::nullopt);
    EXPECT_FALSE(storage.Move("/save.dat", path));
    EXPECT_FALSE(storage.Move(path, "/save.dat"));
    EXPECT_FALSE(storage.Delete(path));
    EXPECT_TRUE(log.Contains("refused path")) << log.Text();
  }
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("keep me"));
  // "/../escape.dat" would land here, right beside the root.
  EXPECT_FALSE(fs::exists(this->_folder.Parent() / "escape.dat"));
}

// Only the leading slash is removed. The result is the key under which a file is known, so two
// spellings of one path cannot become two files.
TEST(NormalizeGamePathTest, GivesOneNameForEachFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"/save.dat", "save.dat"}, {"save.dat", "save.dat"}, {"/a/b.dat", "a/b.dat"},
      {"/.hidden", ".hidden"},   {"/a..b", "a..b"},  // only whole ".." parts climb out
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(NormalizeGamePath(path), std::optional<std::string>(expected)) << path;
  }
}

// ---- Only the folder on disk ----

class FolderStorageTest : public testing::Test {
 protected:
  TempFolder _folder;
};

TEST_F(FolderStorageTest, CreatesItsFolderAndWritesRealFiles) {
  // Two levels are missing below the data folder, so the constructor has to create the whole
  // chain.
  fs::path root = _folder.Root() / "nested" / "deeper";
  FolderStorage storage(root);
  EXPECT_TRUE(fs::is_directory(root));
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("on disk")));
  // Looks past the storage at the disk itself: "on disk" is 7 bytes, written with nothing added.
  EXPECT_EQ(fs::file_size(root / "save.dat"), 7u);
}

TEST_F(FolderStorageTest, WritesAndMovesLeaveNoTemporaryFiles) {
  FolderStorage storage(_folder.Root());
  // Plays the rotation of a saved game five times. The first round finds nothing to move; after
  // that the backup is always one save behind, so the loop ends with "save 3" in save.bak and
  // "save 4" in save.dat.
  for (int i = 0; i < 5; ++i) {
    if (storage.Exists("/save.dat")) {
      ASSERT_TRUE(storage.Move("/save.dat", "/save.bak"));
    }
    ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("save " + std::to_string(i))));
  }
  ASSERT_TRUE(storage.WriteAll("/sub/x.dat", Bytes("x")));
  // The exact listing is the point: any leftover temporary file, in the root or in sub, would add
  // an entry.
  EXPECT_EQ(FileNamesIn(_folder.Root()),
            (std::vector<std::string>{"save.bak", "save.dat", "sub", "sub/x.dat"}));
  EXPECT_EQ(storage.ReadAll("/save.bak"), Bytes("save 3"));
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("save 4"));
}

// A crash mid-write leaves a temporary file; the next start clears it once it is surely nobody's.
TEST_F(FolderStorageTest, OpeningTheFolderClearsWhatCutShortWritesLeft) {
  // Temporary files are recognised by their prefix alone, so the test builds its names from the
  // same constant.
  const fs::path stale = _folder.Root() / (std::string(FolderStorage::TEMP_PREFIX) + "save.dat-OLD123");
  const fs::path young = _folder.Root() / (std::string(FolderStorage::TEMP_PREFIX) + "save.dat-NEW456");
  fs::create_directories(_folder.Root());
  std::ofstream(stale) << "half";
  std::ofstream(young) << "half";
  std::ofstream(_folder.Root() / "save.dat") << "whole";
  // Sets the file's time back by twice the age limit. The other one has just been written and
  // stays below it.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - FolderStorage::STALE_TEMP_AGE * 2);

  // The clearing is done by the constructor, so it takes place once per start and before any write
  // of this storage.
  FolderStorage storage(_folder.Root());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(young));  // another copy of the game may be writing it right now
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("whole"));
}

// A write that cannot be put in place (here a folder is in the way) fails, keeps what was there and
// cleans up its temporary file.
TEST_F(FolderStorageTest, AFailedWriteCleansUpAndKeepsTheOldFile) {
  FolderStorage storage(_folder.Root());
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("good")));
  // The folder is not empty, so a file cannot be renamed over it and the write must fail at its
  // last step, when the temporary file is already there.
  fs::create_directories(_folder.Root() / "blocked" / "inside");

  LogCapture log;
  EXPECT_FALSE(storage.WriteAll("/blocked", Bytes("new")));
  // The log names the real path on disk and not the game's path, so a player can find the place.
  EXPECT_TRUE(log.Contains((_folder.Root() / "blocked").string())) << log.Text();
  // Here save.dat would have to be a folder, but it is a file. The write fails and must not
  // replace it to make room.
  EXPECT_FALSE(storage.WriteAll("/save.dat/child", Bytes("new")));

  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("good"));
  // Neither failed write has left a temporary file behind.
  EXPECT_EQ(FileNamesIn(_folder.Root()), (std::vector<std::string>{"blocked", "blocked/inside", "save.dat"}));
}

TEST_F(FolderStorageTest, AFolderIsNotAFile) {
  FolderStorage storage(_folder.Root());
  fs::create_directories(_folder.Root() / "folder");
  LogCapture log;
  EXPECT_FALSE(storage.Exists("/folder"));
  EXPECT_EQ(storage.ReadAll("/folder"), std::nullopt);
  // The folder is empty, so a plain std::filesystem::remove would take it away. Delete must check
  // for a regular file first.
  EXPECT_FALSE(storage.Delete("/folder"));
  EXPECT_TRUE(fs::is_directory(_folder.Root() / "folder"));
}

TEST_F(FolderStorageTest, AnUnusableRootFailsCleanly) {
  // A regular file used as if it were a folder: nothing can be created below it, whatever rights
  // the user running the test has.
  fs::path blocker = _folder.Parent() / "a-file";
  {
    FolderStorage setUp(_folder.Parent());
    ASSERT_TRUE(setUp.WriteAll("/a-file", Bytes("not a folder")));
  }
  LogCapture log;
  // The constructor does not throw when its folder cannot be made. It logs the problem, and
  // afterwards every call fails in the same way as for a missing file, so the game can run on
  // without saving.
  FolderStorage storage(blocker / "data");
  EXPECT_TRUE(log.Contains("data folder")) << log.Text();
  EXPECT_FALSE(storage.WriteAll("/save.dat", Bytes("x")));
  EXPECT_FALSE(storage.Exists("/save.dat"));
  EXPECT_EQ(storage.ReadAll("/save.dat"), std::nullopt);
}

// ---- Only the memory storage: the failures tests ask for ----

TEST(MemoryStorageTest, InjectedFailuresHappenOnceAndChangeNothing) {
  MemoryStorage storage;
  LogCapture quiet;
  ASSERT_TRUE(storage.WriteAll("/save.dat", Bytes("good")));

  // Arms one failure for the next write only. The old content must stay, just as a failed write on
  // disk leaves it.
  storage.FailNextWrite();
  EXPECT_FALSE(storage.WriteAll("/save.dat", Bytes("lost")));
  EXPECT_TRUE(quiet.Contains("cannot write /save.dat")) << quiet.Text();
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("good"));

  storage.FailNextRead();
  EXPECT_EQ(storage.ReadAll("/save.dat"), std::nullopt);
  // The same read now works, so the failure was used up by one call and the data was never
  // touched.
  EXPECT_EQ(storage.ReadAll("/save.dat"), Bytes("good"));

  storage.FailNextMove();
  EXPECT_FALSE(storage.Move("/save.dat", "/save.bak"));
  // A failed move leaves both sides as they were: the source is still there and no destination has
  // appeared.
  EXPECT_TRUE(storage.Exists("/save.dat"));
  EXPECT_FALSE(storage.Exists("/save.bak"));

  EXPECT_TRUE(storage.WriteAll("/save.dat", Bytes("next")));
  EXPECT_TRUE(storage.Move("/save.dat", "/save.bak"));
  // After the move a single entry is left, stored under the name without its leading slash. Tests
  // that look into Files() must use that form.
  EXPECT_EQ(storage.Files().size(), 1u);
  EXPECT_EQ(storage.Files().begin()->first, "save.bak");
}

// ---- Where the data folder is ----

TEST(DataFolderTest, FollowsTheXdgConvention) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    fs::path expected;
  };
  // An absolute XDG_DATA_HOME wins; otherwise HOME with .local/share is used. With neither, a
  // relative folder named after the game is the last resort. Unset and empty variables count the
  // same.
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/zimbor"},
      {nullptr, "/home/u", "/home/u/.local/share/zimbor"},
      {"", "/home/u", "/home/u/.local/share/zimbor"},
      {"relative/xdg", "/home/u", "/home/u/.local/share/zimbor"},  // relative values are invalid
      {nullptr, nullptr, "zimbor-data"},
      {"", "", "zimbor-data"},
  };
  for (const Case& c : cases) {
    // Both values are passed in, so the rules can be tested without touching the environment. The
    // message replaces a null with text because a null char pointer must not be streamed.
    EXPECT_EQ(DataFolderFor(c.xdgDataHome, c.home, "zimbor"), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST(DataFolderTest, ReadsTheEnvironment) {
  // Copies the value, since the pointer from getenv may become invalid when the variable is
  // changed. The optional keeps unset apart from set but empty.
  auto keep = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // A variable that was not set before is removed again and not set to an empty string, so later
  // tests in this process see what they would have seen.
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  std::optional<std::string> xdg = keep("XDG_DATA_HOME");
  std::optional<std::string> home = keep("HOME");

  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  ::setenv("HOME", "/tmp/home-test", 1);
  // Without an argument the folder is called zimbor.
  EXPECT_EQ(DefaultDataFolder(), fs::path("/tmp/xdg-test/zimbor"));
  ::unsetenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME gone the path falls back to HOME, and the given name replaces the default
  // one.
  EXPECT_EQ(DefaultDataFolder("other"), fs::path("/tmp/home-test/.local/share/other"));

  // Reached even after a failed check, because EXPECT, unlike ASSERT, does not leave the test
  // early.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace engine::storage
