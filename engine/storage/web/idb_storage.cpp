/*
 * Puts game storage on a browser folder backed by IndexedDB. Mount starts an asynchronous load,
 * and JavaScript reports its end through zimbor_idb_mounted, which runs the waiting callback.
 * Changes go to the folder first and are then copied out in the background, so a true result does
 * not mean that IndexedDB has them yet. Mount must come first: until it has set up the sync state,
 * sync requests do nothing.
 */
#include "engine/storage/web/idb_storage.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace engine::storage::web {

namespace {

// Owns the callback from Mount until the result arrives; null when no mount is pending.
std::function<void(bool)>* g_onMounted = nullptr;

// clang-format off
EM_JS(void, MountIdbFolder, (const char* mountPoint), {
  var folder = UTF8ToString(mountPoint);
  Module.zimborSync = {running : false, again : false, done : 0, failed : 0};
  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    // The folder lives in memory only: nothing will reach IndexedDB.
    console.error("zimbor: cannot mount the data folder (" + error + "): progress is kept for this visit only");
    // Runs the callback at once, so on this path onReady is called before Mount returns.
    Module._zimbor_idb_mounted(0);
    return;
  }
  // true: from IndexedDB into the folder.
  FS.syncfs(true, function(error) {
    // Saving goes on all the same; only a failed store (below) means the progress stays in this visit.
    if (error) console.error("zimbor: cannot load the data folder from IndexedDB (" + error + "): the game starts afresh and goes on saving");
    Module._zimbor_idb_mounted(error ? 0 : 1);
  });
});

EM_JS(void, SyncIdbFolder, (), {
  var sync = Module.zimborSync;
  if (!sync) return;
  if (sync.running) {
    // The running sync may already have passed the changed file, so another must follow. Five
    // requests during one run still cause just one more.
    sync.again = true;
    return;
  }
  var run = function() {
    sync.running = true;
    sync.again = false;
    // false: from the folder out to IndexedDB.
    FS.syncfs(false, function(error) {
      if (error) {
        sync.failed++;
        console.error("zimbor: cannot store the data folder in IndexedDB (" + error + ")" +
                      (sync.failed == 1 && sync.done == 0 ? ": progress is kept for this visit only" : ""));
      } else {
        sync.done++;
      }
      // running stays true between the two runs, so a request cannot start a second sync beside
      // this one. A failed sync is not repeated unless another request comes.
      if (sync.again) {
        run();
      } else {
        sync.running = false;
      }
    });
  };
  run();
});

EM_JS(int, IdbSyncState, (int which), {
  var sync = Module.zimborSync;
  if (!sync) return 0;
  if (which == 0) return (sync.running || sync.again) ? 1 : 0;
  return which == 1 ? sync.done : sync.failed;
});
// clang-format on

}  // namespace

// C linkage and the keep-alive mark preserve the name that the JavaScript above calls.
extern "C" EMSCRIPTEN_KEEPALIVE void zimbor_idb_mounted(int loaded) {
  std::function<void(bool)>* onMounted = g_onMounted;
  // Cleared before the call, so a repeated report finds nothing to run.
  g_onMounted = nullptr;
  if (!onMounted) return;
  (*onMounted)(loaded != 0);
  delete onMounted;
}

void IdbStorage::Mount(std::function<void(bool loaded)> onReady) {
  if (g_onMounted) {
    LogError("storage: the data folder is mounted once");
    return;
  }
  // Set before mounting starts, because a mount failure reports back immediately.
  g_onMounted = new std::function<void(bool)>(std::move(onReady));
  MountIdbFolder(MOUNT_POINT);
}

bool IdbStorage::IsSyncing() {
  return IdbSyncState(0) != 0;
}
int IdbStorage::GetSyncCount() {
  return IdbSyncState(1);
}
int IdbStorage::GetFailedSyncCount() {
  return IdbSyncState(2);
}
void IdbStorage::RequestSync() {
  SyncIdbFolder();
}

IdbStorage::IdbStorage() : _folder(MOUNT_POINT) {}

bool IdbStorage::WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) {
  const bool written = _folder.WriteAll(path, bytes);
  if (written) RequestSync();
  return written;
}

bool IdbStorage::Move(std::string_view from, std::string_view to) {
  const bool moved = _folder.Move(from, to);
  if (moved) RequestSync();
  return moved;
}

bool IdbStorage::Delete(std::string_view path) {
  const bool deleted = _folder.Delete(path);
  // Requested whatever the result, unlike in WriteAll and Move.
  RequestSync();
  return deleted;
}

}  // namespace engine::storage::web
