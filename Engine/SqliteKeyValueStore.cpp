#include "Engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "Engine/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kRead = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Sidecar files that belong to the main file; a stale one left beside a fresh save could be
// replayed into it, so they move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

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

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::string path) : path_(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  try {
    CommitFrame();
  } catch (const StoreError& error) {
    Log::Error(std::string("the last frame of the save was lost at quit: ") + error.what());
  }
  Close();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
  const fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      throw StoreError("cannot create the save folder '" + file.parent_path().string() + "': " + ec.message());
    }
  }

  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path));
  OpenResult result = store->TryOpen();
  if (result.outcome == OpenOutcome::Broken && Present(path)) {
    store->Close();
    const std::string movedTo = MoveAside(path);
    Log::Warning("Save file '" + path + "' could not be used (" + result.reason + "); kept it as '" + movedTo +
                 "' and started a fresh save.");
    result = store->TryOpen();
  }
  if (result.outcome != OpenOutcome::Ok) {
    throw StoreError("cannot open the save file '" + path + "': " + result.reason);
  }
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
      return {OpenOutcome::Failed, OneLine(std::move(reason))};
    default:
      return {OpenOutcome::Broken, OneLine(std::move(reason))};
  }
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen() {
  Close();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    OpenResult result = Refusal(rc);
    Close();
    return result;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has passed its check SQLite must not tidy up beside it: closing would
  // otherwise checkpoint into a damaged file and delete its -wal, which we keep.
  SetTidyOnClose(false);
  // Only another writer (a tool holding the file) makes us wait; give it a moment.
  sqlite3_busy_timeout(db_, 1000);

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

  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kCreateTable};
  for (const char* sql : setup) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = Refusal(rc);
      Close();
      return result;
    }
  }

  // A prefs table of another shape fails here ("no such column") and counts as damaged.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&read_, kRead}, {&upsert_, kUpsert}, {&begin_, "BEGIN"}, {&commit_, "COMMIT"}};
  for (const auto& [statement, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = Refusal(rc);
      Close();
      return result;
    }
  }
  SetTidyOnClose(true);
  return {OpenOutcome::Ok, {}};
}

void SqliteKeyValueStore::SetTidyOnClose(bool tidy) {
  int persistWal = tidy ? 0 : 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, tidy ? 0 : 1, nullptr);
}

void SqliteKeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&read_, &upsert_, &begin_, &commit_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  inFrame_ = false;
}

void SqliteKeyValueStore::ThrowRefused(const std::string& what, sqlite3_stmt* statement) {
  const std::string message = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // Some failures (disk full) roll the whole transaction back; stay in step with SQLite.
  inFrame_ = sqlite3_get_autocommit(db_) == 0;
  throw StoreError(what + ": " + message);
}

std::optional<int64_t> SqliteKeyValueStore::Lookup(std::string_view key) const {
  // The key only has to live until the step; bindings are cleared before returning.
  sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(read_);
  std::optional<int64_t> value;
  if (rc == SQLITE_ROW) {
    value = sqlite3_column_int64(read_, 0);
  }
  const std::string message = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? "" : sqlite3_errmsg(db_);
  sqlite3_reset(read_);
  sqlite3_clear_bindings(read_);
  if (!message.empty()) {
    throw StoreError("cannot read save key '" + std::string(key) + "': " + message);
  }
  return value;
}

int32_t SqliteKeyValueStore::GetInt(std::string_view key) const {
  const std::optional<int64_t> value = Lookup(key);
  if (!value) {
    return 0;
  }
  // Only a hand-edited file holds more than 32 bits; answer the nearest value we can hold.
  return static_cast<int32_t>(
      std::clamp<int64_t>(*value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return Lookup(key).has_value(); }

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (!inFrame_) {
    if (sqlite3_step(begin_) != SQLITE_DONE) {
      ThrowRefused("cannot start the frame's save transaction", begin_);
    }
    sqlite3_reset(begin_);
    inFrame_ = true;
  }
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(upsert_, 2, value);
  if (sqlite3_step(upsert_) != SQLITE_DONE) {
    ThrowRefused("cannot save key '" + std::string(key) + "'", upsert_);
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

void SqliteKeyValueStore::CommitFrame() {
  if (!inFrame_ || db_ == nullptr) {
    return;
  }
  if (sqlite3_step(commit_) != SQLITE_DONE) {
    ThrowRefused("cannot commit the frame's save", commit_);
  }
  sqlite3_reset(commit_);
  inFrame_ = false;
}

}  // namespace Engine
