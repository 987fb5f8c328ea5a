// Saving survives the game being killed at any moment. A child process saves in a loop into a real
// folder, each save a different known state, and is killed (SIGKILL, nothing flushed, no clean-up) after
// a random delay: around its first save or somewhere in the loop, which lands mostly in the middle of a
// write. The next start must then load exactly the state of the last save the child finished or of the
// one it was writing, never a mix of two, and never the first-run defaults once a save had finished.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/folder_storage.h"
#include "game/persistence/saved_game.h"

namespace game::persistence {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

constexpr int ROUNDS = 200;
// One round in four kills the child around its first save, the others somewhere in its first few dozen
// saves; no kill waits longer than this, so a slow disk only means fewer saves per round.
constexpr double LONGEST_DELAY_SECONDS = 0.02;
constexpr int SAVES_IN_LATER_KILLS = 30;

// The state the n-th save writes (0: none, the defaults). Every field that changes with n changes the
// file's length too, so bytes torn between two saves cannot pass for either of them.
SavedGameRecord StateOfSave(int n) {
  SavedGameRecord record;
  if (n == 0) return record;
  record.firstLaunch = false;
  record.nativeWidth = n;
  record.initialColorPreset = n % 7;
  record.levelsData.assign(n % 13, LevelData{static_cast<float>(n) * 0.25f, n % 2 == 1});
  record.unlockedZimborCustomizations.hair = 1 + n % 5;
  return record;
}

// What the child sends once a save has returned: its number and when it ended (the steady clock is
// the same in every process).
struct SaveReport {
  int n = 0;
  Clock::rep at = 0;
};

// The child: saves state 1, 2, 3, ... until it is killed, reporting each save on `reportFd` once it has
// returned. It never returns; a failed save ends it with a code of its own.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, int reportFd) {
  // Nothing may unwind into the test framework's copy in this process.
  try {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::storage::FolderStorage storage(folder);
    engine::scene::Scene scene;
    SavedGame& game = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    for (int n = 1;; ++n) {
      static_cast<SavedGameRecord&>(game) = StateOfSave(n);
      if (!game.SaveLocal()) _exit(3);
      const SaveReport report{n, Clock::now().time_since_epoch().count()};
      if (::write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
    }
  } catch (...) {
    _exit(5);
  }
}

// A kill leaves whatever was written in the system's cache, on any file system, so a folder in memory
// tests the same as one on disk, only with many more saves per round; the disk is the fallback.
fs::path TempRoot() {
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// A child saving into `folder`, and the end of the pipe it reports its finished saves on.
struct SavingChild {
  pid_t pid = -1;
  int reports = -1;
};

SavingChild StartSavingChild(const fs::path& folder) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    SaveUntilKilled(folder, ends[1]);
  }
  ::close(ends[1]);
  if (pid < 0) ::close(ends[0]);
  return {pid, pid < 0 ? -1 : ends[0]};
}

// Kills the child and gives how it ended.
int Kill(const SavingChild& child) {
  ::kill(child.pid, SIGKILL);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

struct SaveTimes {
  double untilFirstSave = 0.0;  // from the fork's return to the end of the child's first save
  double perSave = 0.0;
};

// How fast a child saves here, timed on one that is left to run, so that the kills land around its
// saves on any machine; nothing when it did not finish its saves.
std::optional<SaveTimes> MeasureSaves(const fs::path& folder) {
  constexpr int SAVES = 10;
  SaveTimes times;
  const SavingChild child = StartSavingChild(folder);
  if (child.pid < 0) return std::nullopt;
  // The rounds count their delays from here too: a big process takes a while to fork.
  const Clock::rep start = Clock::now().time_since_epoch().count();
  SaveReport first;
  SaveReport report;
  for (int saves = 0; saves < SAVES && ::read(child.reports, &report, sizeof report) == sizeof report;
       ++saves) {
    if (saves == 0) first = report;
  }
  Kill(child);
  ::close(child.reports);
  fs::remove_all(folder);
  if (report.n != SAVES) return std::nullopt;
  const double tick = static_cast<double>(Clock::period::num) / Clock::period::den;
  times.perSave = static_cast<double>(report.at - first.at) * tick / (SAVES - 1);
  // On a busy machine the child may finish its first save before the fork has even returned here.
  times.untilFirstSave = std::max(static_cast<double>(first.at - start) * tick, times.perSave);
  return times;
}

void SleepFor(double seconds) {
  timespec wait{static_cast<time_t>(seconds), static_cast<long>(std::fmod(seconds, 1.0) * 1e9)};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

// The number of the last save the child reported; 0 when it finished none.
int LastReported(int readFd) {
  SaveReport report;
  while (::read(readFd, &report, sizeof report) == sizeof report) {
  }
  return report.n;
}

// The test's folders go with it, however it ends.
struct TempFolder {
  explicit TempFolder(fs::path at) : path(std::move(at)) { fs::remove_all(path); }
  ~TempFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
  const fs::path path;
};

TEST(SaveCrashTest, AKilledSaveLeavesTheLastFinishedSaveOrTheOneBeingWritten) {
  const TempFolder temp(TempRoot() / ("zimbor-save-crash-" + std::to_string(::getpid())));
  const fs::path& base = temp.path;
  const std::optional<SaveTimes> measured = MeasureSaves(base / "measure");
  ASSERT_TRUE(measured) << "the child that measures the saves did not finish them";
  const SaveTimes times = *measured;
  // Seeded, so the rounds ask for the same delays on every run; where the delays land depends on the
  // machine, which is the point.
  std::mt19937 random(20250611);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  auto nextDelay = [&] {
    const bool early = share(random) < 0.25;
    const double at = early ? share(random) * 1.5 * times.untilFirstSave
                            : times.untilFirstSave + share(random) * SAVES_IN_LATER_KILLS * times.perSave;
    return std::min(at, LONGEST_DELAY_SECONDS);
  };
  int killedBeforeAnySave = 0;
  int loadedTheSaveBeingWritten = 0;
  int loadedTheBackup = 0;

  for (int round = 0; round < ROUNDS; ++round) {
    const fs::path folder = base / std::to_string(round);
    const double delay = nextDelay();
    const SavingChild child = StartSavingChild(folder);
    ASSERT_GE(child.pid, 0) << "cannot start the saving child";
    SleepFor(delay);
    const int status = Kill(child);
    const int last = LastReported(child.reports);
    ::close(child.reports);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the child stopped by itself (exit " << WEXITSTATUS(status)
        << "), so a save failed";

    loadedTheBackup += last > 0 && !fs::exists(folder / "save.dat");
    // The next start of the game.
    engine::LogCapture log;
    engine::storage::FolderStorage storage(folder);
    engine::scene::Scene scene;
    const SavedGameRecord loaded = scene.CreateObject("SavedGame").AddBehaviour<SavedGame>(storage);
    const int got = loaded.nativeWidth;
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay * 1e6) +
                 " us, the last finished save was " + std::to_string(last) + ", loaded " +
                 std::to_string(got));
    ASSERT_TRUE(got == last || got == last + 1)
        << (got == 0 ? "the defaults came back after a finished save" : "a state no save left there");
    EXPECT_EQ(loaded, StateOfSave(got)) << "the loaded state is not the one that save wrote";
    killedBeforeAnySave += last == 0;
    loadedTheSaveBeingWritten += got == last + 1 && last > 0;
    fs::remove_all(folder);
  }
  // Not asserted (it depends on the machine's speed), but worth seeing when the delays need tuning.
  RecordProperty("killedBeforeAnySave", killedBeforeAnySave);
  RecordProperty("loadedTheSaveBeingWritten", loadedTheSaveBeingWritten);
  RecordProperty("loadedTheBackup", loadedTheBackup);
}

}  // namespace
}  // namespace game::persistence
