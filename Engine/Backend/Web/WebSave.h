// WebSave: the save in the browser. The SQLite store lives in a folder of the in-memory file
// system that mirrors the page's IndexedDB (read in before the first frame). After a frame's
// commit that wrote anything, the copy to the browser's storage is asked for once; the page runs
// one copy at a time and folds the requests that arrive meanwhile into the next, so a burst of
// saving frames costs one copy and a closed tab loses at most the last frame's writes.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/KeyValueStore.h"

namespace Engine {

class WebSave final : public KeyValueStore {
 public:
  // flush asks for the copy to the browser's storage; it must not block.
  WebSave(std::unique_ptr<KeyValueStore> store, std::function<void()> flush);

  // The folder the page mounts on IndexedDB, and the save file in it.
  static constexpr const char* kFolder = "/save";
  static constexpr const char* kFile = "/save/save.sqlite3";
  // The page's flush: starts a copy of the folder to IndexedDB, or queues one behind a running copy.
  static void RequestBrowserFlush();

  int32_t GetInt(std::string_view key) const override { return store_->GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void CommitFrame() override;

  // Flushes asked for so far (one per committed frame that wrote something).
  int FlushRequests() const { return flushes_; }

 private:
  std::unique_ptr<KeyValueStore> store_;
  std::function<void()> flush_;
  bool written_ = false;
  int flushes_ = 0;
};

}  // namespace Engine
