// SqliteKeyValueStore: the save on disk, one SQLite file holding
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)
// in WAL mode with synchronous=NORMAL, where a committed frame costs tens of microseconds.
//
// Writes are batched per frame: the first SetInt of a frame opens a transaction and
// CommitFrame (end of frame, and the destructor at quit) commits it. The rules write a save
// key by key; committing each key alone would let a process killed between two keys of one
// save leave a save that mixes two moments. A frame is one moment, so a kill keeps every
// completed frame and nothing of the frame it interrupted. Reads on the same store see the
// frame's own pending writes.
//
// A damaged save never stops the game: a file SQLite cannot open, that is not a database,
// that fails its quick check or that lacks the table's columns is renamed to
// "<path>.broken-<YYYYmmdd-HHMMSS>[-n]" (with its -wal/-shm/-journal beside it; never deleted),
// one warning naming both paths is logged, and a fresh save is started at the path.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Creates the parent folder if missing. Throws StoreError only when no usable store can
  // be had at all (folder cannot be made, file locked by another writer, damaged file
  // cannot be moved aside, disk full).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);

  ~SqliteKeyValueStore() override;

  int32_t GetInt(std::string_view key) const override;
  // Throws StoreError with SQLite's message when SQLite refuses the write.
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  // Commits the frame's writes, if any; throws StoreError if SQLite refuses the commit
  // (the writes then stay pending and go with the next frame's commit).
  void CommitFrame() override;

  const std::string& Path() const { return path_; }

 private:
  enum class OpenOutcome { Ok, Broken, Failed };
  struct OpenResult {
    OpenOutcome outcome;
    std::string reason;
  };

  explicit SqliteKeyValueStore(std::string path);
  OpenResult TryOpen();
  OpenResult Refusal(int code);
  void Close();
  // Whether closing may checkpoint and delete the -wal/-shm (only once the file is trusted).
  void SetTidyOnClose(bool tidy);
  std::optional<int64_t> Lookup(std::string_view key) const;
  // Takes SQLite's message, resets the statement and throws StoreError.
  [[noreturn]] void ThrowRefused(const std::string& what, sqlite3_stmt* statement);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  bool inFrame_ = false;
};

}  // namespace Engine
