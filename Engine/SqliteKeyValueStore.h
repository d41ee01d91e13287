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
// A full disk is met by folding the -wal into the file and cutting it to nothing, then trying
// once more, before the store goes on in memory. The -wal is folded in every few pages anyway
// (kCheckpointPages), so it never holds more than a few commits: a log that cannot grow far
// cannot fill a small disk, and a damaged byte in it can cost little.
//
// A damaged save never stops the game either: a file that is not a database, that fails its
// quick check, whose table has another shape, or whose -wal holds commits SQLite would not
// replay (a frame that fails its checksum ends the log for SQLite, silently dropping every
// commit after it) is renamed to "<path>.broken-<YYYYmmdd-HHMMSS>[-n]" (with its
// -wal/-shm/-journal beside it; never deleted), read back from that kept copy (SaveSalvage:
// through SQLite row by row, then page by page) for the rows that survive, one warning naming
// both paths is logged, and a fresh save holding the salvaged rows is started at the path.
// DamagedCopy() names the kept file.
//
// A value of another type than an integer (a hand-edited file) is read when it has one plain
// whole-number reading (the real 4.0, the text '12345'); any other is moved, in the file, to a
// key of its own ("<key>~kept", see KeptAsideKey) with a warning, and the key reads as never
// written: the game may write it again, but the old value is not lost.
//
// One game per save: Open holds an advisory lock on "<save>.lock" beside the save until the
// store is destroyed; a second Open of the same save (from any process, through any link)
// throws SaveInUse and touches nothing. The system drops the lock of a process that died.
//
// A save path that is a folder, a dangling symbolic link or anything but a file is not
// damage: Open refuses it (renaming it would fork the player's progress). A link is followed:
// the store works on the file it points at, whose -wal and lock lie beside it.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The save is held by another game (this process or another).
struct SaveInUse : StoreError {
  using StoreError::StoreError;
};

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // The -wal is folded into the file at the commit that takes it to this many pages (4 KB each),
  // and already at an Upkeep (the game at rest) from kUpkeepPages on: a folding costs the disk's
  // syncs, which no player then waits for, and in play the commits seldom reach the first.
  static constexpr int kCheckpointPages = 12;
  static constexpr int kUpkeepPages = kCheckpointPages / 2;

  // Why the file is not being written.
  enum class Problem { None, InUse, ReadOnly, DiskFull, WriteError };

  // Creates the parent folder if missing. Throws StoreError only when the game must not start
  // on this path: the path is not a file, the folder cannot be made, a file that exists cannot
  // be read at all, or a damaged file cannot be moved aside; SaveInUse while another game holds it.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);

  ~SqliteKeyValueStore() override;

  int32_t GetInt(std::string_view key) const override;
  // Throws StoreError with SQLite's message only when the file refuses this one value (a
  // constraint); the frame goes on. A file that cannot be written is not an error here.
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void CommitFrame() override;
  void Upkeep() override;
  // Pages in the -wal after the last commit (0 once folded in).
  int WalPages() const { return walPages_; }

  const std::string& Path() const { return path_; }
  // The file the store works on: Path() with its links resolved.
  const std::string& RealPath() const { return file_; }
  // Every key and value as reads see them (the current frame's writes included).
  const std::map<std::string, int32_t, std::less<>>& Entries() const { return values_; }

  Problem WriteProblem() const { return problem_; }
  bool ProgressIsSaved() const override { return problem_ == Problem::None; }
  // SQLite's (or the system's) own words for the problem; empty while saving works.
  const std::string& ProblemDetail() const { return problemDetail_; }
  // For the player, in one short line: progress cannot be saved, and why. Empty while saving works.
  std::string PlayerProblemText() const;
  // Where the damaged save found at open was kept; empty when the save was sound.
  const std::string& DamagedCopy() const { return damagedCopy_; }
  int SalvagedRows() const { return salvagedRows_; }
  // For the player, in one short line: the save was damaged and where the old file is.
  std::string PlayerDamageText() const;

  // The key a value with no whole-number reading under `key` is moved to (the first free one of
  // "<key>~kept", "<key>~kept-2", ...). Keys of this form are never moved again.
  static bool IsKeptAsideKey(std::string_view key);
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
  // Takes the lock beside the save; throws SaveInUse when another game holds it.
  void Lock();
  // Inside an open transaction: moves the values with no whole-number reading to keys of their
  // own; answers SQLite's code.
  int KeepAside();
  // Folds the -wal into the file and cuts it to nothing (a full disk gets its room back).
  void FoldWal();
  Problem Classify(int code) const;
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
  int WriteUnsavedOnce(bool wait);
  bool Reconnect();
  std::string Message() const;

  std::string path_;
  std::string file_;
  int lockFd_ = -1;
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
  int walPages_ = 0;
  // Keys whose value in memory is not yet in the file (only while the file refuses writes).
  std::set<std::string, std::less<>> unsaved_;

  Problem problem_ = Problem::None;
  std::string problemDetail_;
  std::chrono::milliseconds retryInterval_{5000};
  std::chrono::steady_clock::time_point nextAttempt_{};
  bool retrySoon_ = false;
  int openErrno_ = 0;  // the system's error when the file last refused to open

  // Keys whose value has no whole-number reading and is still to be moved aside, with the value
  // as the log shows it.
  std::vector<std::pair<std::string, std::string>> oddKeys_;

  std::string damagedCopy_;
  int salvagedRows_ = 0;
};

}  // namespace Engine
