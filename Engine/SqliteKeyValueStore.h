// SqliteKeyValueStore: the save on disk, one SQLite file holding
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)
// in WAL mode with synchronous=NORMAL, where a committed frame costs tens of microseconds.
// The whole save (a few hundred keys at most) is also held in memory, so reads never touch
// the file and never fail.
//
// Writes are batched per frame: the first SetInt of a frame opens a transaction and
// CommitFrame (end of frame, and the destructor at quit) commits it. The rules write a save
// key by key; committing each key alone would let a process killed between two keys of one
// save leave a save that mixes two moments. A frame is one moment, so a kill keeps every
// completed frame and nothing of the frame it interrupted. A frame that an exception is
// unwinding through (its commit is reached from a destructor on the way out) is rolled back,
// in the file and in memory: it never reached its end. Reads on the same store see the
// frame's own pending writes.
//
// A save that cannot be written (read-only file or folder, a lock held by another program, a
// full disk, an I/O error) does not stop the game. Open finds out by writing once; later a
// refused write or commit rolls the frame back in the file. Either way the store goes on in
// memory: every value written since the last committed frame is kept there, reads see them,
// and every few seconds all of them are written again in one transaction, so what lands is
// always the state at the end of a whole frame. WriteProblem() says why saving stopped.
//
// A damaged save never stops the game either: a file that is not a database, that fails its
// quick check or whose table has another shape is first read page by page (SaveSalvage) for
// the rows that survive, then renamed to "<path>.broken-<YYYYmmdd-HHMMSS>[-n]" (with its
// -wal/-shm/-journal beside it; never deleted), one warning naming both paths is logged, and
// a fresh save holding the salvaged rows is started at the path. DamagedCopy() names the kept
// file.
//
// A save path that is a folder, a dangling symbolic link or anything but a file is not
// damage: Open refuses it (renaming it would fork the player's progress).
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Why the file is not being written.
  enum class Problem { None, InUse, ReadOnly, DiskFull, WriteError };

  // Creates the parent folder if missing. Throws StoreError only when the game must not start
  // on this path: the path is not a file, the folder cannot be made, a file that exists cannot
  // be read at all, or a damaged file cannot be moved aside.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);

  ~SqliteKeyValueStore() override;

  int32_t GetInt(std::string_view key) const override;
  // Throws StoreError with SQLite's message only when the file refuses this one value (a
  // constraint); the frame goes on. A file that cannot be written is not an error here.
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void CommitFrame() override;

  const std::string& Path() const { return path_; }
  // Every key and value as reads see them (the current frame's writes included).
  const std::map<std::string, int32_t, std::less<>>& Entries() const { return values_; }

  Problem WriteProblem() const { return problem_; }
  // SQLite's (or the system's) own words for the problem; empty while saving works.
  const std::string& ProblemDetail() const { return problemDetail_; }
  // For the player, in one short line: progress cannot be saved, and why. Empty while saving works.
  std::string PlayerProblemText() const;
  // Where the damaged save found at open was kept; empty when the save was sound.
  const std::string& DamagedCopy() const { return damagedCopy_; }
  int SalvagedRows() const { return salvagedRows_; }
  // For the player, in one short line: the save was damaged and where the old file is.
  std::string PlayerDamageText() const;

  // The wait between two attempts to write while the file refuses (5 seconds by default).
  void SetRetryInterval(std::chrono::milliseconds interval);
  // Writes what is unsaved now, without waiting for the next attempt; true when all of it is
  // in the file.
  bool SaveNow();

 private:
  enum class OpenOutcome { Ok, Broken, Failed };
  struct OpenResult {
    OpenOutcome outcome;
    std::string reason;
    int code = 0;
  };
  using Rows = std::map<std::string, int32_t, std::less<>>;

  explicit SqliteKeyValueStore(std::string path);
  OpenResult TryOpen(bool readOnly);
  OpenResult Refusal(int code);
  OpenResult LoadRows();
  void Close();
  // Whether closing may checkpoint and delete the -wal/-shm (only once the file is trusted).
  void SetTidyOnClose(bool tidy);
  // Writes once at open to learn whether the file takes writes.
  void ProbeWrites();
  // Keeps everything written since the last commit in memory and tries again later.
  void StopWriting(int code, const std::string& detail);
  // Rolls back the file's transaction, if one is open.
  void RollbackFile();
  // One transaction with every unsaved value; true on success.
  bool WriteUnsaved(bool wait);
  bool Reconnect();
  std::string Message() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;

  Rows values_;
  // The values the current frame overwrote (nullopt: the key was new), to undo an interrupted frame.
  std::map<std::string, std::optional<int32_t>, std::less<>> frameUndo_;
  int frameExceptions_ = 0;  // std::uncaught_exceptions() when the frame's first write came
  bool inTransaction_ = false;
  // Keys whose value in memory is not yet in the file (only while the file refuses writes).
  std::set<std::string, std::less<>> unsaved_;

  Problem problem_ = Problem::None;
  std::string problemDetail_;
  std::chrono::milliseconds retryInterval_{5000};
  std::chrono::steady_clock::time_point nextAttempt_{};

  std::string damagedCopy_;
  int salvagedRows_ = 0;
};

}  // namespace Engine
