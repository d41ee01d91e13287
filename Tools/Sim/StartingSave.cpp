/*
 * Loads the integer keys of an SQLite save into memory and later replays them into a store,
 * followed by the levels and bank set by hand, so that those come last.
 */
#include "Tools/Sim/StartingSave.h"

#include <sqlite3.h>

#include <stdexcept>

#include "Assets/Script/KeepFileMgr.h"

namespace Tools::Sim {

void StartingSave::ReadFile(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle to close; its message is copied first because closing
    // frees it.
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot open the save " + path + ": " + why);
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    std::string why = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error("the save " + path + " has no readable prefs table: " + why);
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(stmt, 0);
    // Rows with a null key are skipped, and a key already held takes the newer value.
    if (key) keys_[reinterpret_cast<const char*>(key)] = static_cast<int32_t>(sqlite3_column_int64(stmt, 1));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

void StartingSave::WriteTo(Engine::KeyValueStore& store, int world) const {
  for (const auto& [key, value] : keys_) store.SetInt(key, value);
  Script::KeepFile save(store);
  for (size_t i = 0; i < equipment_.size(); ++i) save.SetEquipmentGrade(equipment_[i], static_cast<int>(i));
  // The flag tells a bank of 0 from none given.
  if (hasBank_) save.SetWorldMoney(bank_);
  if (save.GetNowMaxWorld() < world) save.SetNowMaxWorld(world);
}

}  // namespace Tools::Sim
