#include "Engine/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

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

int32_t Clamp32(int64_t value) {
  // Only a hand-edited file holds more than 32 bits; answer the nearest value we can hold.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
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

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  CommitFrame();
  if (!unsaved_.empty() && !WriteUnsaved(true)) {
    Log::Error("Save file '" + path_ + "' still cannot be written (" + problemDetail_ + "); the progress of " +
               std::to_string(unsaved_.size()) + " entries since it stopped taking writes is lost at quit");
  }
  Close();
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
  OpenResult result = store->TryOpen(false);
  if (result.outcome == OpenOutcome::Ok) result = store->LoadRows();
  if (result.outcome == OpenOutcome::Broken && Present(path)) {
    store->Close();
    const SaveSalvage::Result salvage = SaveSalvage::ReadFiles(path);
    const std::string movedTo = MoveAside(path);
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
      store->values_[key] = Clamp32(value);
      store->unsaved_.insert(key);
    }
    if (result.outcome == OpenOutcome::Ok && !store->unsaved_.empty()) store->WriteUnsaved(true);
  }
  if (result.outcome == OpenOutcome::Failed) {
    // The file may be sound: the machine or another program is in the way. Play on what can be
    // read, in memory, and write it once the file takes writes again.
    const int code = result.code;
    const std::string reason = result.reason;
    if (Present(path)) {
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
    const std::string blocker = WriteBlocker(path_);
    if (!blocker.empty()) return {OpenOutcome::Failed, blocker, SQLITE_READONLY};
  }
  int rc = SQLITE_OK;
  std::error_code ec;
  if (readOnly && (!Present(path_ + "-wal") || fs::file_size(path_ + "-wal", ec) == 0)) {
    // Without a -wal there is nothing beyond the main file, and SQLite can read it as a file
    // that does not change: no -shm is made beside it (a read-only folder could not hold one).
    rc = sqlite3_open_v2((FileUri(path_) + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
  } else {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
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
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable};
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
  if (!readOnly) SetTidyOnClose(true);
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
  int notIntegers = 0;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
    if (key == nullptr) continue;
    const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(read, 0)));
    if (type == "integer") {
      rows[name] = Clamp32(sqlite3_column_int64(read, 1));
    } else if (type == "real" && std::isfinite(sqlite3_column_double(read, 1)) &&
               sqlite3_column_double(read, 1) == std::trunc(sqlite3_column_double(read, 1))) {
      rows[name] = Clamp32(static_cast<int64_t>(std::clamp(sqlite3_column_double(read, 1), -9.0e18, 9.0e18)));
    } else {
      ++notIntegers;  // a text, a blob or NULL from a hand-edited file: never written, as far as the game knows
    }
  }
  if (rc != SQLITE_DONE) {
    OpenResult result = Refusal(rc);
    sqlite3_finalize(read);
    Close();
    return result;
  }
  sqlite3_finalize(read);
  if (notIntegers > 0)
    Log::Warning("Save file '" + path_ + "': " + std::to_string(notIntegers) +
                 " entries hold no whole number (a text, NULL or a fraction) and are read as never written");
  values_ = std::move(rows);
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

void SqliteKeyValueStore::ProbeWrites() {
  sqlite3_busy_timeout(db_, kOpenBusyMillis);
  // Rewriting the header's user version costs one page in the -wal and touches no row.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
  RollbackFile();
  const bool wasSaving = problem_ == Problem::None;
  problem_ = ProblemOf(code);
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

bool SqliteKeyValueStore::WriteUnsaved(bool wait) {
  nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
  // A file that was read-only is opened anew: SQLite keeps a connection read-only for good.
  if ((db_ == nullptr || readOnly_ || problem_ == Problem::ReadOnly) && !Reconnect()) {
    nextAttempt_ = std::chrono::steady_clock::now() + retryInterval_;
    return false;
  }
  sqlite3_busy_timeout(db_, wait ? kOpenBusyMillis : 0);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
  if (rc != SQLITE_OK) {
    StopWriting(rc, Message());
    return false;
  }
  if (problem_ != Problem::None)
    Log::Warning("Save file '" + path_ + "' takes writes again; the progress kept in memory is saved.");
  unsaved_.clear();
  problem_ = Problem::None;
  problemDetail_.clear();
  return true;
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
    if (!unsaved_.empty() && std::chrono::steady_clock::now() >= nextAttempt_) WriteUnsaved(false);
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
