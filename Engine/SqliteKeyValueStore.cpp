#include "Engine/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Log.h"
#include "Engine/SaveSalvage.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kReadAll = "SELECT key, value, typeof(value) FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Sidecar files that belong to the main file; a stale one left beside a fresh save could be
// replayed into it, so they move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};
// How long a write waits for another program that holds the file: long enough for a tool that
// reads it, short enough not to freeze the game. Opening waits longer (once).
constexpr int kPlayBusyMillis = 100;
constexpr int kOpenBusyMillis = 1000;

bool Present(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

constexpr const char* kKeptMark = "~kept";
// Below this much room the folder's disk counts as full, whatever the error's name.
constexpr unsigned long long kFullBelowBytes = 64 * 1024;

bool FolderNearlyFull(const std::string& file) {
  const fs::path path(file);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  struct statvfs room {};
  if (statvfs(folder.c_str(), &room) != 0) return false;
  return static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < kFullBelowBytes;
}

// The file the save really is: links followed, in every part of the path that exists.
std::string Resolved(const std::string& path) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec || real.empty() ? path : real.string();
}

// A folder, a dangling link or a device at the save path is the player's own set-up, not a
// damaged save: moving it aside and starting afresh would fork their progress.
void CheckPath(const std::string& path) {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path, ec);
  if (fs::is_symlink(status)) {
    const fs::path target = fs::read_symlink(path, ec);
    status = fs::status(path, ec);
    if (!fs::exists(status))
      throw StoreError("the save path '" + path + "' is a symbolic link to '" + target.string() +
                       "', which does not exist; restore that file or remove the link (the game does not start a "
                       "second save beside it)");
  }
  if (fs::is_directory(status))
    throw StoreError("the save path '" + path + "' is a folder, not a save file; move it away or point " +
                     "RINGFIGHT_SAVE at a file");
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw StoreError("the save path '" + path +
                     "' is not a regular file; move it away or point RINGFIGHT_SAVE at a file");
}

// Renames the damaged save and its sidecars out of the way and answers the new name.
std::string MoveAside(const std::string& path) {
  const std::string base = path + ".broken-" + TimeStamp();
  std::string target = base;
  const auto taken = [](const std::string& name) {
    if (Present(name)) {
      return true;
    }
    return std::any_of(std::begin(kSidecars), std::end(kSidecars),
                       [&](const char* suffix) { return Present(name + suffix); });
  };
  for (int n = 1; taken(target); ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    throw StoreError("save file '" + path + "' is damaged and could not be moved to '" + target + "': " + ec.message());
  }
  for (const char* suffix : kSidecars) {
    if (Present(path + suffix)) {
      fs::rename(path + suffix, target + suffix, ec);
      if (ec) {
        throw StoreError("save file '" + path + "' was moved to '" + target + "' but '" + path + suffix +
                         "' could not follow it: " + ec.message());
      }
    }
  }
  return target;
}

// Why this process may not write the save (or make its -wal and -shm beside it); empty when it
// may. Asked before SQLite opens the file for writing: SQLite quietly falls back to reading, and
// the sidecars it then makes take the file's read-only mode and would outlast the fix.
std::string WriteBlocker(const std::string& path) {
  const fs::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
  if (access(folder.c_str(), W_OK) != 0) return "the save folder '" + folder + "' is read-only";
  if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0)
    return "the save file '" + path + "' is read-only";
  return {};
}

// "file:" URI of a path, for opening options that only URIs carry.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : fs::absolute(path).string()) {
    if (c == '?' || c == '#' || c == '%') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

SqliteKeyValueStore::Problem ProblemOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqliteKeyValueStore::Problem::InUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return SqliteKeyValueStore::Problem::ReadOnly;
    case SQLITE_FULL:
      return SqliteKeyValueStore::Problem::DiskFull;
    default:
      return SqliteKeyValueStore::Problem::WriteError;
  }
}

// A refusal of this one value by the file itself (a constraint); anything else means the file
// cannot be written just now.
bool RefusesValue(int code) { return (code & 0xff) == SQLITE_CONSTRAINT || (code & 0xff) == SQLITE_MISMATCH; }

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)), file_(Resolved(path_)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  CommitFrame();
  if (!unsaved_.empty() && !WriteUnsaved(true)) {
    Log::Error("Save file '" + path_ + "' still cannot be written (" + problemDetail_ + "); the progress of " +
               std::to_string(unsaved_.size()) + " entries since it stopped taking writes is lost at quit");
  }
  Close();
  if (lockFd_ >= 0) close(lockFd_);  // the lock goes with it; the file stays for the next game
}

void SqliteKeyValueStore::Lock() {
#ifndef __EMSCRIPTEN__
  const std::string lockPath = file_ + ".lock";
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder that takes no new files may still hold the lock file of an earlier game.
  if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("Save file '" + path_ + "': no lock file can be made beside it ('" + lockPath +
                 "': " + std::strerror(errno) + "); a second copy of the game would not be stopped");
    return;
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
      throw SaveInUse("the game is already open on the save '" + path_ + "' (its lock '" + lockPath +
                      "' is held); close the other window first");
    Log::Warning("Save file '" + path_ + "': its lock '" + lockPath + "' cannot be taken (" + std::strerror(error) +
                 "); a second copy of the game would not be stopped");
    return;
  }
  lockFd_ = fd;
#endif
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
  CheckPath(path);
  const fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      throw StoreError("cannot create the save folder '" + file.parent_path().string() + "': " + ec.message());
    }
  }

  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path));
  store->Lock();
  const std::string& real = store->file_;
  // What SQLite would replay of the -wal is weighed before it touches the file: a damaged frame
  // ends its replay there, and the commits after it would be gone without a word.
  const SaveSalvage::WalCheck wal = SaveSalvage::CheckWalFile(real);
  OpenResult result;
  if (wal.Lost() > 0) {
    result = {OpenOutcome::Broken, "its -wal holds " + std::to_string(wal.intact) +
                                       " intact commits, of which SQLite would replay only " +
                                       std::to_string(wal.replayed) + ": a frame in it is damaged"};
  } else {
    result = store->TryOpen(false);
    if (result.outcome == OpenOutcome::Ok) result = store->LoadRows();
  }
  if (result.outcome == OpenOutcome::Broken && Present(real)) {
    store->Close();
    const std::string movedTo = MoveAside(real);
    const SaveSalvage::Result salvage = SaveSalvage::ReadFiles(movedTo);
    const std::string reason = result.reason;
    result = store->TryOpen(false);
    store->damagedCopy_ = movedTo;
    store->salvagedRows_ = static_cast<int>(salvage.rows.size());
    Log::Warning("Save file '" + path + "' could not be used (" + reason + "); kept it as '" + movedTo +
                 "' and started a fresh save" +
                 (salvage.rows.empty()
                      ? std::string(" (nothing in it could be read)")
                      : " with the " + std::to_string(salvage.rows.size()) + " entries that could still be read") +
                 ".");
    for (const auto& [key, value] : salvage.rows) {
      store->values_[key] = static_cast<int32_t>(value);
      store->unsaved_.insert(key);
    }
    if (result.outcome == OpenOutcome::Ok && !store->unsaved_.empty()) store->WriteUnsaved(true);
  }
  if (result.outcome == OpenOutcome::Failed) {
    // The file may be sound: the machine or another program is in the way. Play on what can be
    // read, in memory, and write it once the file takes writes again.
    const int code = result.code;
    const std::string reason = result.reason;
    // A file left empty (made just now, on a disk with no room for its first page) holds nothing to read.
    std::error_code ec;
    if (Present(real) && fs::file_size(real, ec) > 0) {
      result = store->TryOpen(true);
      if (result.outcome == OpenOutcome::Ok) result = store->LoadRows();
      if (result.outcome != OpenOutcome::Ok)
        throw StoreError("cannot open the save file '" + path + "': " + reason + " (read-only: " + result.reason + ")");
    } else {
      store->Close();
    }
    store->StopWriting(code, reason);
    return store;
  }
  if (result.outcome != OpenOutcome::Ok) {
    throw StoreError("cannot open the save file '" + path + "': " + result.reason);
  }
  if (store->problem_ == Problem::None) store->ProbeWrites();
  return store;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Refusal(int code) {
  std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  openErrno_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
  switch (code & 0xff) {
    // The file may be fine; the machine or another process is in the way.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return {OpenOutcome::Failed, OneLine(std::move(reason)), code};
    default:
      return {OpenOutcome::Broken, OneLine(std::move(reason)), code};
  }
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen(bool readOnly) {
  Close();
  if (!readOnly) {
    const std::string blocker = WriteBlocker(file_);
    if (!blocker.empty()) return {OpenOutcome::Failed, blocker, SQLITE_READONLY};
  }
  int rc = SQLITE_OK;
  std::error_code ec;
  if (readOnly && (!Present(file_ + "-wal") || fs::file_size(file_ + "-wal", ec) == 0)) {
    // Without a -wal there is nothing beyond the main file, and SQLite can read it as a file
    // that does not change: no -shm is made beside it (a read-only folder could not hold one).
    rc = sqlite3_open_v2((FileUri(file_) + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
  } else {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  }
  if (rc != SQLITE_OK) {
    OpenResult result = Refusal(rc);
    Close();
    return result;
  }
  readOnly_ = readOnly;
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has passed its check SQLite must not tidy up beside it: closing would
  // otherwise checkpoint into a damaged file and delete its -wal, which we keep.
  SetTidyOnClose(false);
  // Only another writer (a tool holding the file) makes us wait; give it a moment.
  sqlite3_busy_timeout(db_, kOpenBusyMillis);

  // Garbage shows up here: "file is not a database" on prepare, or a failed check.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) {
    OpenResult result = Refusal(rc);
    Close();
    return result;
  }
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    const std::string verdict = text != nullptr ? text : "";
    if (verdict != "ok") {
      sqlite3_finalize(check);
      Close();
      return {OpenOutcome::Broken, OneLine("failed its integrity check: " + verdict)};
    }
    rc = sqlite3_step(check);
  }
  if (rc != SQLITE_DONE) {
    OpenResult result = Refusal(rc);
    sqlite3_finalize(check);
    Close();
    return result;
  }
  sqlite3_finalize(check);
  // SQLite opens a file it may not write read-only without a word; such a connection is only
  // good for reading, and a later attempt to write opens the file anew.
  readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;

  if (!readOnly) {
    // The -wal is folded in every few pages and kept no bigger than 64 KB between commits.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA journal_size_limit=65536",
                           kCreateTable};
    for (const char* sql : setup) {
      rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) {
        OpenResult result = Refusal(rc);
        Close();
        return result;
      }
    }
  }

  // A prefs table of another shape fails here ("no such column", or no key to upsert on) and
  // counts as damaged.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, kUpsert}, {&begin_, "BEGIN"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}};
  for (const auto& [statement, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = Refusal(rc);
      Close();
      return result;
    }
  }
  if (!readOnly) {
    SetTidyOnClose(true);
#ifndef __EMSCRIPTEN__  // the browser's SQLite has no -wal
    // SQLite's own folding at a commit, with the store's threshold, and the size kept for Upkeep.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3* db, const char* name, int pages) {
          static_cast<SqliteKeyValueStore*>(self)->walPages_ = pages;
          if (pages >= kCheckpointPages &&
              sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            static_cast<SqliteKeyValueStore*>(self)->walPages_ = 0;
          return SQLITE_OK;
        },
        this);
#endif
  }
  sqlite3_busy_timeout(db_, kPlayBusyMillis);
  return {OpenOutcome::Ok, {}};
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::LoadRows() {
  sqlite3_stmt* read = nullptr;
  int rc = sqlite3_prepare_v2(db_, kReadAll, -1, &read, nullptr);
  if (rc != SQLITE_OK) {
    OpenResult result = Refusal(rc);
    Close();
    return result;
  }
  Rows rows;
  std::vector<std::pair<std::string, std::string>> odd;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    if (key == nullptr) continue;
    const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    std::optional<int32_t> value;
    std::string shown;
    switch (sqlite3_column_type(read, 1)) {
      case SQLITE_INTEGER:
        value = SaveSalvage::PlainInteger(sqlite3_column_int64(read, 1));
        shown = std::to_string(sqlite3_column_int64(read, 1));
        break;
      case SQLITE_FLOAT:
        value = SaveSalvage::PlainReal(sqlite3_column_double(read, 1));
        shown = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
        break;
      case SQLITE_TEXT: {
        const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)),
                               static_cast<size_t>(sqlite3_column_bytes(read, 1)));
        value = SaveSalvage::PlainText(text);
        shown = "'" + OneLine(text.substr(0, 40)) + (text.size() > 40 ? "...'" : "'");
        break;
      }
      case SQLITE_BLOB:
        shown = "a blob of " + std::to_string(sqlite3_column_bytes(read, 1)) + " bytes";
        break;
      default:
        shown = "NULL";
        break;
    }
    if (value) {
      rows[name] = *value;
    } else if (!IsKeptAsideKey(name)) {
      odd.emplace_back(name, shown);
    }
  }
  if (rc != SQLITE_DONE) {
    OpenResult result = Refusal(rc);
    sqlite3_finalize(read);
    Close();
    return result;
  }
  sqlite3_finalize(read);
  values_ = std::move(rows);
  oddKeys_ = std::move(odd);
  return {OpenOutcome::Ok, {}};
}

void SqliteKeyValueStore::SetTidyOnClose(bool tidy) {
  int persistWal = tidy ? 0 : 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, tidy ? 0 : 1, nullptr);
}

void SqliteKeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  inTransaction_ = false;
  readOnly_ = false;
}

std::string SqliteKeyValueStore::Message() const {
  return db_ != nullptr ? OneLine(sqlite3_errmsg(db_)) : std::string("no connection");
}

bool SqliteKeyValueStore::IsKeptAsideKey(std::string_view key) {
  const size_t at = key.rfind(kKeptMark);
  if (at == std::string_view::npos) return false;
  std::string_view rest = key.substr(at + std::strlen(kKeptMark));
  if (rest.empty()) return true;
  if (rest.front() != '-' || rest.size() == 1) return false;
  rest.remove_prefix(1);
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int SqliteKeyValueStore::KeepAside() {
  sqlite3_stmt* taken = nullptr;
  sqlite3_stmt* copy = nullptr;
  sqlite3_stmt* remove = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs WHERE key = ?1", -1, &taken, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) SELECT ?2, value FROM prefs WHERE key = ?1", -1, &copy,
                            nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
  size_t done = 0;
  for (; rc == SQLITE_OK && done < oddKeys_.size(); ++done) {
    const auto& [key, shown] = oddKeys_[done];
    std::string target;
    for (int n = 1; rc == SQLITE_OK; ++n) {
      target = key + kKeptMark + (n > 1 ? "-" + std::to_string(n) : std::string());
      sqlite3_bind_text(taken, 1, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
      const int found = sqlite3_step(taken);
      sqlite3_reset(taken);
      if (found == SQLITE_DONE) break;
      if (found != SQLITE_ROW) rc = found;
    }
    for (sqlite3_stmt* statement : {copy, remove}) {
      if (rc != SQLITE_OK) break;
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (statement == copy)
        sqlite3_bind_text(statement, 2, target.data(), static_cast<int>(target.size()), SQLITE_STATIC);
      const int step = sqlite3_step(statement);
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      if (step != SQLITE_DONE) rc = step;
    }
    if (rc == SQLITE_OK)
      Log::Warning("Save file '" + path_ + "': '" + OneLine(key) + "' held " + shown +
                   ", which is no whole number of 32 bits; the value is kept under the key '" + OneLine(target) +
                   "' and the game reads '" + OneLine(key) + "' as never written");
  }
  sqlite3_finalize(taken);
  sqlite3_finalize(copy);
  sqlite3_finalize(remove);
  if (rc == SQLITE_OK) oddKeys_.clear();
  return rc;
}

void SqliteKeyValueStore::ProbeWrites() {
  sqlite3_busy_timeout(db_, kOpenBusyMillis);
  // Rewriting the header's user version costs one page in the -wal and touches no row.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !oddKeys_.empty()) rc = KeepAside();
  if (rc == SQLITE_OK) {
    sqlite3_stmt* version = nullptr;
    int current = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW)
      current = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    rc = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(current)).c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    StopWriting(rc, Message());
    for (const auto& [key, shown] : oddKeys_)
      Log::Warning("Save file '" + path_ + "': '" + OneLine(key) + "' holds " + shown +
                   ", which is no whole number of 32 bits; the game reads it as never written and moves the value "
                   "to a key of its own before it writes the file again");
    return;
  }
  sqlite3_busy_timeout(db_, kPlayBusyMillis);
}

void SqliteKeyValueStore::RollbackFile() {
  if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
  }
  inTransaction_ = false;
}

void SqliteKeyValueStore::StopWriting(int code, const std::string& detail) {
  // Asked before the rollback, which may overwrite the system's error.
  const Problem problem = Classify(code);
  RollbackFile();
  const bool wasSaving = problem_ == Problem::None;
  problem_ = problem;
  // A disk that just filled gets one more try at once, once the -wal has made room.
  retrySoon_ = wasSaving && problem_ == Problem::DiskFull;
  problemDetail_ = detail;
  nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
  if (wasSaving)
    Log::Warning("Save file '" + path_ + "' cannot be written (" + detail +
                 "); the game plays on and keeps its progress in memory until it can be saved.");
}

bool SqliteKeyValueStore::Reconnect() {
  const OpenResult result = TryOpen(false);
  if (result.outcome == OpenOutcome::Ok) return true;
  StopWriting(result.code, result.reason);
  return false;
}

SqliteKeyValueStore::Problem SqliteKeyValueStore::Classify(int code) const {
  const Problem problem = ProblemOf(code);
  if (problem != Problem::WriteError) return problem;
  // A full disk often shows as an I/O error (a sync, or the -shm that cannot grow).
  // The connection that failed at open is gone by now; its system error was kept.
  for (const int system : {db_ != nullptr ? sqlite3_system_errno(db_) : 0, openErrno_})
    if (system == ENOSPC || system == EDQUOT) return Problem::DiskFull;
  if (FolderNearlyFull(file_)) return Problem::DiskFull;
  return problem;
}

void SqliteKeyValueStore::Upkeep() {
#ifndef __EMSCRIPTEN__  // the browser's SQLite has no -wal
  if (db_ == nullptr || readOnly_ || inTransaction_ || problem_ != Problem::None || walPages_ < kUpkeepPages) return;
  int logged = 0, folded = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded) != SQLITE_OK ||
      folded < logged)
    return;
  walPages_ = 0;
  // The first commit into the folded log starts it again and syncs its header (milliseconds on a
  // disk): made here too, rather than in a frame, by one value moved and moved back in a
  // transaction (a row written as it stands is not written at all).
  sqlite3_exec(db_,
               "BEGIN; UPDATE prefs SET value = value + 1 WHERE rowid = (SELECT min(rowid) FROM prefs); "
               "UPDATE prefs SET value = value - 1 WHERE rowid = (SELECT min(rowid) FROM prefs); COMMIT",
               nullptr, nullptr, nullptr);
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
#endif
}

void SqliteKeyValueStore::FoldWal() {
#ifndef __EMSCRIPTEN__  // the browser's SQLite has no -wal
  if (db_ == nullptr || readOnly_) return;
  RollbackFile();
  int logged = 0, folded = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &folded);
  Log::Info("Save file '" + path_ + "': the disk is full; folded the -wal into the file (" +
            (rc == SQLITE_OK ? std::to_string(folded) + " of " + std::to_string(logged) + " frames, cut to nothing"
                             : std::string("failed: ") + Message()) +
            ") and trying once more");
#endif
}

bool SqliteKeyValueStore::WriteUnsaved(bool wait) {
  nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
  // A file that was read-only is opened anew: SQLite keeps a connection read-only for good.
  if ((db_ == nullptr || readOnly_ || problem_ == Problem::ReadOnly) && !Reconnect()) {
    nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
    return false;
  }
  for (int attempt = 0;; ++attempt) {
    const int rc = WriteUnsavedOnce(wait);
    if (rc == SQLITE_OK) break;
    const std::string message = Message();
    RollbackFile();
    if (attempt == 0 && Classify(rc) == Problem::DiskFull) {
      FoldWal();
      continue;
    }
    StopWriting(rc, message);
    return false;
  }
  if (problem_ != Problem::None)
    Log::Warning("Save file '" + path_ + "' takes writes again; the progress kept in memory is saved.");
  unsaved_.clear();
  problem_ = Problem::None;
  problemDetail_.clear();
  retrySoon_ = false;
  return true;
}

int SqliteKeyValueStore::WriteUnsavedOnce(bool wait) {
  sqlite3_busy_timeout(db_, wait ? kOpenBusyMillis : 0);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !oddKeys_.empty()) rc = KeepAside();
  for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end();) {
    const auto value = values_.find(*it);
    if (value == values_.end()) {
      it = unsaved_.erase(it);
      continue;
    }
    sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 2, value->second);
    rc = sqlite3_step(upsert_);
    const std::string message = rc == SQLITE_DONE ? "" : Message();
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
      ++it;
    } else if (RefusesValue(rc)) {
      Log::Warning("Save file '" + path_ + "' refuses the value of '" + *it + "' (" + message + "); it stays unsaved");
      it = unsaved_.erase(it);
      rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kPlayBusyMillis);
  return rc;
}

void SqliteKeyValueStore::SetRetryInterval(std::chrono::milliseconds interval) {
  retryInterval_ = interval;
  nextAttempt_ = std::min(nextAttempt_, std::chrono::steady_clock::now() + interval);
}

bool SqliteKeyValueStore::SaveNow() { return unsaved_.empty() || WriteUnsaved(false); }

int32_t SqliteKeyValueStore::GetInt(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (frameUndo_.empty() && !inTransaction_) frameExceptions_ = std::uncaught_exceptions();
  auto current = values_.find(key);
  if (frameUndo_.find(key) == frameUndo_.end())
    frameUndo_.emplace(std::string(key), current == values_.end() ? std::nullopt : std::optional(current->second));

  if (problem_ == Problem::None) {
    if (!inTransaction_) {
      const int rc = sqlite3_step(begin_);
      sqlite3_reset(begin_);
      if (rc == SQLITE_DONE)
        inTransaction_ = true;
      else
        StopWriting(rc, Message());
    }
  }
  if (problem_ == Problem::None) {
    // The key only has to live until the step; bindings are cleared right after.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    const std::string message = rc == SQLITE_DONE ? "" : Message();
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      if (RefusesValue(rc)) {
        // SQLite undid this statement alone; the frame's other writes stand.
        inTransaction_ = sqlite3_get_autocommit(db_) == 0;
        throw StoreError("cannot save key '" + std::string(key) + "': " + message);
      }
      StopWriting(rc, message);
    }
  }
  if (current == values_.end())
    values_.emplace(std::string(key), value);
  else
    current->second = value;
}

void SqliteKeyValueStore::CommitFrame() {
  const bool wrote = !frameUndo_.empty() || inTransaction_;
  if (wrote && std::uncaught_exceptions() > frameExceptions_) {
    // An exception is on its way out through this frame: it never reached its end.
    RollbackFile();
    for (auto& [key, previous] : frameUndo_) {
      if (previous)
        values_[key] = *previous;
      else
        values_.erase(key);
    }
    frameUndo_.clear();
    Log::Warning("Save file '" + path_ +
                 "': a frame cut short by an error was not saved; the file keeps the last whole one.");
    return;
  }
  if (inTransaction_ && problem_ == Problem::None) {
    const int rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc == SQLITE_DONE)
      inTransaction_ = false;
    else
      StopWriting(rc, Message());
  }
  if (problem_ != Problem::None) {
    for (auto& entry : frameUndo_) unsaved_.insert(entry.first);
    frameUndo_.clear();
    const bool now = retrySoon_ || std::chrono::steady_clock::now() >= nextAttempt_;
    retrySoon_ = false;
    if (!unsaved_.empty() && now) WriteUnsaved(false);
    return;
  }
  frameUndo_.clear();
}

std::string SqliteKeyValueStore::PlayerProblemText() const {
  std::string why;
  switch (problem_) {
    case Problem::None:
      return {};
    case Problem::InUse:
      why = "存档正被另一个程序占用";
      break;
    case Problem::ReadOnly:
      why = "存档文件或所在文件夹只读";
      break;
    case Problem::DiskFull:
      why = "磁盘已满";
      break;
    case Problem::WriteError:
      why = "写入出错（" + problemDetail_ + "）";
      break;
  }
  return "进度无法保存：" + why + "。游戏继续，稍后会自动重试。";
}

std::string SqliteKeyValueStore::PlayerDamageText() const {
  if (damagedCopy_.empty()) return {};
  return std::string(salvagedRows_ > 0 ? "存档已损坏，能读出的进度已保留。" : "存档已损坏，无法读出进度。") +
         "旧文件保存在：" + damagedCopy_;
}

}  // namespace Engine
