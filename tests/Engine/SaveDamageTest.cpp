// A damaged save gives back whatever SQLite can still read of it, and more: one bad cell costs
// only its row, one damaged byte anywhere in a small save costs no row SQLite can read from the
// kept copy, and a damaged frame of the -wal costs only that frame (SQLite would drop every commit
// after it). A save that is a link is salvaged with the -wal beside the file it points at.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Engine/SaveSalvage.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::SaveSalvage;
using Engine::SqliteKeyValueStore;
using TestKit::ReadBytes;
using TestKit::TempDir;
using TestKit::WriteBytes;
using Rows = std::map<std::string, int64_t>;

// The meta progress and a run in progress, as the game keeps them: one page of the table.
Rows GameSave() {
  Rows v = {{"SolveMaxWorldName", 4}, {"WorldMoney", 12345},      {"NowSelectWorld", 3},   {"NowLevel", 5},
            {" Money", 860},          {"Attribute", 212},         {"FightWorldMoney", 90}, {"EnemyAttack", 37},
            {"PropListLength", 4},    {"SlotValueListLength", 16}};
  for (int i = 0; i < 16; ++i) v["SlotValueGrade" + std::to_string(i)] = i % 4;
  for (int i = 0; i < 4; ++i) v["Prop" + std::to_string(i)] = 100 + i;
  for (int i = 0; i < 7; ++i) v["EquipmentGrade" + std::to_string(i)] = i % 3;
  return v;
}

void WriteSave(const std::string& path, const Rows& rows) {
  auto store = SqliteKeyValueStore::Open(path);
  for (const auto& [key, value] : rows) store->SetInt(key, static_cast<int32_t>(value));
  store->CommitFrame();
}

sqlite3* OpenImage(const std::string& bytes) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  std::memcpy(copy, bytes.data(), bytes.size());
  // A file in WAL mode is read from memory as one with a rollback journal (bytes 18 and 19).
  if (bytes.size() > 19 && (copy[18] == 2 || copy[19] == 2)) copy[18] = copy[19] = 1;
  sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                      static_cast<sqlite3_int64>(bytes.size()),
                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  return db;
}

// What a plain "SELECT key, value FROM prefs" gives, as the sqlite3 tool would print it before
// its first error: the rows with a whole-number value, held to 32 bits as the game holds them.
Rows SqliteReads(sqlite3* db) {
  Rows rows;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) continue;
      rows.emplace(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                   std::clamp<int64_t>(sqlite3_column_int64(s, 1), INT32_MIN, INT32_MAX));
    }
  }
  sqlite3_finalize(s);
  return rows;
}

Rows SqliteReadsFile(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Rows rows = SqliteReads(db);
  sqlite3_close(db);
  return rows;
}

// Whether SQLite notices the damage when the game opens the save: it cannot read the file, or
// its quick check fails.
bool SqliteNotices(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  bool noticed = true;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    noticed = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) != "ok";
  sqlite3_finalize(s);
  return noticed;
}

// How much of what SQLite reads the salvage gave back.
enum class Kept { Whole, InPart, Nothing };
Kept Compare(const Rows& sqlite, const std::map<std::string, int64_t, std::less<>>& salvaged) {
  size_t found = 0;
  for (const auto& [key, value] : sqlite) {
    const auto it = salvaged.find(key);
    if (it != salvaged.end() && it->second == value) ++found;
  }
  if (found == sqlite.size()) return Kept::Whole;
  return found > 0 ? Kept::InPart : Kept::Nothing;
}

// The page of the table and where its cells lie, read from a sound save.
struct TablePage {
  size_t page = 0;            // counted from 1
  std::vector<size_t> cells;  // offsets within the page
};
TablePage FindTable(const std::string& bytes) {
  TablePage t;
  for (size_t page = 2; page * 4096 <= bytes.size(); ++page) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + (page - 1) * 4096;
    if (p[0] != 0x0D) continue;
    t.page = page;
    const size_t count = p[3] << 8 | p[4];
    for (size_t i = 0; i < count; ++i) t.cells.push_back(static_cast<size_t>(p[8 + 2 * i] << 8 | p[9 + 2 * i]));
    break;
  }
  return t;
}

class SaveDamage : public testing::Test {
 protected:
  void SetUp() override {
    WriteSave(path, GameSave());
    sound = ReadBytes(path);
    ASSERT_EQ(sound.size(), 3 * 4096u) << "a small save: the schema, the table and its key index";
  }
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  std::string sound;
};

TEST_F(SaveDamage, OneBadCellKeepsTheOtherCells) {
  const TablePage table = FindTable(sound);
  ASSERT_GT(table.cells.size(), 20u);
  // The record header of one cell in the middle claims a type SQLite does not know.
  std::string bytes = sound;
  const size_t cell = (table.page - 1) * 4096 + table.cells[table.cells.size() / 2];
  bytes[cell + 3] = '\x0a';
  WriteBytes(path, bytes);
  const Rows sqlite = SqliteReadsFile(path);
  ASSERT_LT(sqlite.size(), GameSave().size()) << "SQLite stops at the bad cell";

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  ASSERT_FALSE(store->DamagedCopy().empty());
  EXPECT_EQ(ReadBytes(store->DamagedCopy()), bytes) << "the kept copy is the damaged file as it was";
  EXPECT_EQ(store->SalvagedRows(), static_cast<int>(GameSave().size()) - 1) << "every cell but the bad one";
  EXPECT_EQ(store->GetInt("WorldMoney"), 12345);
  EXPECT_EQ(store->GetInt("SolveMaxWorldName"), 4);
  EXPECT_EQ(store->GetInt("EquipmentGrade6"), 0);
  EXPECT_EQ(store->GetInt("Prop3"), 103);
  EXPECT_NE(store->PlayerDamageText().find("能读出的进度已保留"), std::string::npos);
}

// Every byte of the small save changed in turn: whatever SQLite still reads of it (from the file
// kept aside) is salvaged, whenever the damage makes the game set the file aside. Read in
// memory, as the game reads the kept copy, to keep it quick.
TEST_F(SaveDamage, EveryDamagedByteGivesBackWhatSqliteStillReads) {
  int noticed = 0, whole = 0, inPart = 0, nothing = 0, sqliteNothing = 0, allRows = 0;
  std::vector<size_t> failures;
  for (size_t at = 0; at < sound.size(); ++at) {
    std::string bytes = sound;
    bytes[at] = static_cast<char>(~bytes[at]);
    sqlite3* db = OpenImage(bytes);
    const bool seen = SqliteNotices(db);
    const Rows sqlite = seen ? SqliteReads(db) : Rows();
    sqlite3_close(db);
    if (!seen) continue;
    ++noticed;
    const SaveSalvage::Result salvage = SaveSalvage::Read(bytes, {});
    if (sqlite.empty()) ++sqliteNothing;
    if (Compare(GameSave(), salvage.rows) == Kept::Whole) ++allRows;
    switch (Compare(sqlite, salvage.rows)) {
      case Kept::Whole:
        ++whole;
        break;
      case Kept::InPart:
        ++inPart;
        failures.push_back(at);
        break;
      case Kept::Nothing:
        ++nothing;
        failures.push_back(at);
        break;
    }
  }
  std::cout << "offsets " << sound.size() << ", damage noticed " << noticed << ": salvaged whole " << whole
            << ", in part " << inPart << ", not at all " << nothing << " (SQLite read nothing in " << sqliteNothing
            << "; every row of the save back in " << allRows << ")\n";
  EXPECT_GT(noticed, 100);
  EXPECT_EQ(inPart + nothing, 0) << "first such offset: " << (failures.empty() ? 0 : failures[0]);
}

// The same through the game's own open, on files, for a sample of the offsets: the file is kept
// aside untouched and the fresh save holds what SQLite reads from the kept copy.
TEST_F(SaveDamage, TheGameOpensADamagedSaveWithWhatSqliteReadsFromTheKeptCopy) {
  int checked = 0;
  // RINGFIGHT_SAVE_SWEEP_STRIDE=1 takes every offset (about a minute).
  const char* every = std::getenv("RINGFIGHT_SAVE_SWEEP_STRIDE");
  const size_t stride = every && std::atoi(every) > 0 ? static_cast<size_t>(std::atoi(every)) : 97;
  int whole = 0, fewer = 0;
  for (size_t at = stride == 1 ? 0 : 5; at < sound.size(); at += stride) {
    std::string bytes = sound;
    bytes[at] = static_cast<char>(~bytes[at]);
    WriteBytes(path, bytes);
    LogCapture log;
    std::map<std::string, int32_t, std::less<>> entries;
    std::string kept;
    {
      auto store = SqliteKeyValueStore::Open(path);
      entries = store->Entries();
      kept = store->DamagedCopy();
    }
    if (kept.empty()) continue;
    ++checked;
    EXPECT_EQ(ReadBytes(kept), bytes) << at;
    bool all = true;
    for (const auto& [key, value] : SqliteReadsFile(kept)) {
      const auto it = entries.find(key);
      all = all && it != entries.end() && it->second == value;
      EXPECT_TRUE(it != entries.end() && it->second == value) << "offset " << at << ": " << key;
    }
    ++(all ? whole : fewer);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(kept + suffix);
  }
  std::cout << "set aside " << checked << " of " << (sound.size() + stride - 1) / stride
            << " damaged saves; the fresh save holds every row SQLite reads from the kept copy in " << whole
            << ", fewer in " << fewer << "\n";
  EXPECT_GT(checked, 3);
}

// --- the -wal -----------------------------------------------------------------------------------

// What a game killed after `commits` frames leaves: every commit still in the -wal (a connection
// that never folds it into the file), each rewriting the table's one page.
void CommitsLeftInTheWal(const std::string& path, int commits) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_wal_autocheckpoint(db, 0);
  int keep = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (int i = 1; i <= commits; ++i) {
    const std::string n = std::to_string(i);
    sqlite3_exec(db,
                 ("BEGIN; UPDATE prefs SET value = " + n + " WHERE key = 'WorldMoney'; UPDATE prefs SET value = " + n +
                  " WHERE key = 'NowLevel'; COMMIT")
                     .c_str(),
                 nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

constexpr size_t kFrameBytes = 24 + 4096;
size_t FrameAt(int frame) { return 32 + static_cast<size_t>(frame - 1) * kFrameBytes; }

struct WalDamage {
  const char* name;
  size_t offset;  // in the -wal
  int money;      // what the game reads after
  bool told;      // the player is told the save was damaged
};

class DamagedWal : public testing::TestWithParam<WalDamage> {};

TEST_P(DamagedWal, CommitsAfterADamagedFrameAreNotRolledBack) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  WriteSave(path, GameSave());
  CommitsLeftInTheWal(path, 42);
  std::string wal = ReadBytes(path + "-wal");
  ASSERT_EQ(wal.size(), FrameAt(43)) << "one frame a commit";
  wal[GetParam().offset] = static_cast<char>(~wal[GetParam().offset]);
  WriteBytes(path + "-wal", wal);

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("WorldMoney"), GetParam().money);
  EXPECT_EQ(store->GetInt("NowLevel"), GetParam().money);
  EXPECT_EQ(store->GetInt("Attribute"), 212);
  if (GetParam().told) {
    ASSERT_FALSE(store->DamagedCopy().empty());
    EXPECT_NE(store->PlayerDamageText().find(store->DamagedCopy()), std::string::npos);
    EXPECT_EQ(ReadBytes(store->DamagedCopy() + "-wal"), wal) << "the damaged -wal is kept beside the damaged file";
    EXPECT_TRUE(log.Has("of which SQLite would replay only")) << (log.lines.empty() ? "" : log.lines[0]);
  } else {
    EXPECT_TRUE(store->DamagedCopy().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, DamagedWal,
                         testing::Values(WalDamage{"Header", 17, 42, true},
                                         WalDamage{"FirstFramesPage", FrameAt(1) + 24 + 200, 42, true},
                                         WalDamage{"PageNumberOfAFrameInTheMiddle", FrameAt(20) + 3, 42, true},
                                         WalDamage{"ChecksumOfAFrameInTheMiddle", FrameAt(30) + 18, 42, true},
                                         // Nothing after it: the last commit alone is lost, as after a write cut short.
                                         WalDamage{"LastFrame", FrameAt(42) + 24 + 200, 41, false}),
                         [](const testing::TestParamInfo<WalDamage>& info) { return std::string(info.param.name); });

TEST(DamagedSave, ALinkedSaveIsSalvagedWithTheWalBesideTheFileItPointsAt) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  const std::string real = dir.File("real/save.sqlite3");
  const std::string link = dir.File("save.sqlite3");
  WriteSave(real, GameSave());
  fs::create_symlink(real, link);
  CommitsLeftInTheWal(link, 5);
  ASSERT_TRUE(fs::exists(real + "-wal"));
  // The key index (page 3) is wiped in the main file, which the commits left alone.
  std::string bytes = ReadBytes(real);
  std::fill(bytes.begin() + 2 * 4096, bytes.end(), '\x5a');
  WriteBytes(real, bytes);

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(link);
  EXPECT_EQ(store->GetInt("WorldMoney"), 5) << "the newest commit, from the -wal beside the real file";
  EXPECT_EQ(store->GetInt("SolveMaxWorldName"), 4);
  ASSERT_FALSE(store->DamagedCopy().empty());
  EXPECT_EQ(fs::path(store->DamagedCopy()).parent_path(), fs::path(real).parent_path());
  EXPECT_TRUE(fs::exists(store->DamagedCopy() + "-wal"));
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays, and leads to the fresh save";
  store.reset();
  EXPECT_EQ(SqliteKeyValueStore::Open(link)->GetInt("WorldMoney"), 5);
  EXPECT_EQ(SqliteKeyValueStore::Open(real)->GetInt("WorldMoney"), 5);
}

}  // namespace
