// WebSave: the save in the browser. The SQLite store lives in the in-memory file system; the page
// reads its last copy in from IndexedDB before main runs and, after a frame's commit that wrote
// anything, makes a new copy (web/pre.js): one copy at a time, the requests that arrive meanwhile
// folded into the next, so a burst of saving frames costs one copy and a closed tab loses at most
// the last frame's writes. The page tells of a copy that failed, of a save it could not read and
// of a browser with no storage; the notice banner shows that while it holds.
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
  ~WebSave() override;

  // The folder the page keeps the save in, and the save file in it.
  static constexpr const char* kFolder = "/save";
  static constexpr const char* kFile = "/save/save.sqlite3";
  // The page's flush: starts a copy of the save to IndexedDB, or queues one behind a running copy.
  static void RequestBrowserFlush();

  int32_t GetInt(std::string_view key) const override { return store_->GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override { return store_->HasKey(key); }
  void CommitFrame() override;

  // Flushes asked for so far (one per committed frame that wrote something).
  int FlushRequests() const { return flushes_; }

  // What the page found (the numbers are the page's, web/pre.js).
  enum class Problem { None = 0, StorageFull = 1, StorageRefused = 2, NoStorage = 3, Unreadable = 4 };
  // detail: the browser's name for a refusal (QuotaExceededError, UnknownError, ...).
  void SetProblem(Problem problem, std::string detail = {});
  Problem CurrentProblem() const { return problem_; }
  // The banner's line for the player (Chinese; the banner's label shows it in the chosen
  // language); empty while the save is kept.
  std::string PlayerProblemText() const;

 private:
  std::unique_ptr<KeyValueStore> store_;
  std::function<void()> flush_;
  bool written_ = false;
  int flushes_ = 0;
  Problem problem_ = Problem::None;
  std::string detail_;
};

}  // namespace Engine
