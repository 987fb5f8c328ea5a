// The player's data folder in a browser: a folder of Emscripten's file system kept in the page's
// IndexedDB (IDBFS). Mounting loads what earlier visits stored, which takes a moment, so the app waits for
// it before anything reads the saved game; after that every change is written back to IndexedDB at once
// (one write-back at a time, and a change made during one is followed by another), so closing the tab
// right after a save loses nothing that the browser had time to store.
#pragma once

#include <functional>

#include "engine/storage/folder_storage.h"

namespace engine::storage::web {

class IdbStorage : public Storage {
 public:
  static constexpr const char* MOUNT_POINT = "/data";

  // Mounts the folder and loads it from IndexedDB; `onReady` is called once on the main thread, with
  // false when the browser keeps no IndexedDB (private modes of some browsers): the folder then lives
  // for this visit only.
  static void Mount(std::function<void(bool loaded)> onReady);
  // A write-back is running or waiting.
  static bool IsSyncing();
  // Write-backs that finished, and those that failed, since the page opened.
  static int GetSyncCount();
  static int GetFailedSyncCount();

  // The mounted folder; make it after Mount has reported.
  IdbStorage();

  bool Exists(std::string_view path) const override { return _folder.Exists(path); }
  std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view path) const override {
    return _folder.ReadAll(path);
  }
  bool WriteAll(std::string_view path, std::span<const std::uint8_t> bytes) override;
  bool Move(std::string_view from, std::string_view to) override;
  bool Delete(std::string_view path) override;

  // Writes the folder back to IndexedDB now (the page is about to hide).
  static void RequestSync();

 private:
  FolderStorage _folder;
};

}  // namespace engine::storage::web
