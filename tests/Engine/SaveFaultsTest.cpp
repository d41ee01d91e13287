// The save under faults: a frame cut short by an error, a save that cannot be written (held by
// another program, read-only, a full disk), a small disk, a second game on the same save, values
// of another type than the game writes, a save path that is not a file, and a damaged file whose
// readable rows are salvaged.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/ChildReport.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"
#include "tests/Engine/FaultyDisk.h"

namespace {

namespace fs = std::filesystem;
using Engine::SqliteKeyValueStore;
using Engine::StoreError;
using TestKit::ReadBytes;
using TestKit::TempDir;
using TestKit::WriteBytes;
using Problem = Engine::SqliteKeyValueStore::Problem;

// One value as a tool reading the file sees it; "" when the key is not there.
std::string FileValue(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  // Stays "<error>" when the file or table cannot be read, so that a failed look is not mistaken
  // for a missing key.
  std::string text = "<error>";
  const std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else if (rc == SQLITE_DONE)
      text = "";
  }
  // The statement has to be finalized first, since sqlite3_close refuses a connection with open
  // statements. Finalizing null does nothing.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

// Changes the save through a connection of its own, past the store, and throws SQLite's message
// when the statement fails.
void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  char* error = nullptr;
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases the text.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (!message.empty()) throw std::runtime_error(message);
}

// Writes the values as one frame and closes the store on return, so a test starts from a finished
// file that nobody holds open. The values go in one by one in the given order, which LeafOf relies
// on when it counts rows.
void MakeSave(const std::string& path, const std::vector<std::pair<std::string, int>>& values) {
  auto store = SqliteKeyValueStore::Open(path);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  store->CommitFrame();
}

// --- a frame cut short --------------------------------------------------------------------------

// Writes "gold" then "level" every frame; in frame 2 something goes wrong between the two.
class Saver : public Engine::Component {
 public:
  std::function<void()> between;
  int frame = 0;
  // Frame 1 writes gold 100 and level 1. Frame 2 writes gold 200 and is then interrupted, so a
  // half-saved frame would show as gold 200 beside level 1.
  void OnUpdate(float) override {
    ++frame;
    auto& store = GetGame().Store();
    store.SetInt("gold", frame * 100);
    if (frame == 2) between();
    store.SetInt("level", frame);
  }
};

// The prepare step works on the closed file before the store opens it; between runs inside the
// game, in the middle of frame 2.
struct Interruption {
  const char* name;
  std::function<void(const std::string& path)> prepare;
  std::function<void()> between;
};

class InterruptedFrame : public testing::TestWithParam<Interruption> {};

TEST_P(InterruptedFrame, IsRolledBackAndTheLastWholeFrameStays) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 420}});
  GetParam().prepare(path);
  LogCapture log;
  // As in the app: the error leaves main, and the game's and the store's destructors run on its way out.
  try {
    // The store is declared before the game that refers to it, so it is destroyed after it. Both
    // are gone before the catch block ends the unwinding, which lets the checks below read the
    // file as the next start would find it.
    auto store = SqliteKeyValueStore::Open(path);
    Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
    Engine::HeadlessMedia media;
    Engine::Game game(assets, *store, media);
    game.RegisterScene(0, [&](Engine::Scene& scene) {
      scene.CreateObject("Saver")->AddComponent<Saver>()->between = GetParam().between;
    });
    game.LoadScene(0);
    game.Frame(1.0f / 60);
    game.Frame(1.0f / 60);
    FAIL() << "frame 2 went through";
  } catch (const std::exception&) {
  }
  // Frame 1 stands whole, and the older WorldMoney shows that the rollback took back no more than
  // the broken frame.
  EXPECT_EQ(FileValue(path, "gold"), "100");
  EXPECT_EQ(FileValue(path, "level"), "1");
  EXPECT_EQ(FileValue(path, "WorldMoney"), "420");
  EXPECT_TRUE(log.Has("cut short")) << "the rollback is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InterruptedFrame,
    testing::Values(Interruption{"BrokenRecord", [](const std::string&) {},
                                 [] { throw Engine::RecordError("wd_1.json: field \"x\": expected a number"); }},
                    Interruption{"RefusedWrite",
                                 [](const std::string& path) {
                                   Exec(path,
                                        "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'gold' AND "
                                        "NEW.value = 200 BEGIN SELECT RAISE(ABORT, 'refused'); END");
                                 },
                                 [] {}}),
    [](const testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

// --- a save that cannot be written ---------------------------------------------------------------

// Handing a save to "nobody" (chown, setuid) takes root: elsewhere these cases are skipped.
#define SKIP_UNLESS_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "handing the save to the user nobody needs root; run as root to try it"

// Runs `body` in a child process as the unprivileged user "nobody" (read-only files mean nothing
// to root); answers what it reported, "" when all went well.
std::string AsNobody(const std::function<std::string()>& body) {
  return TestKit::ReportFromChild([&]() -> std::string {
    if (!TestKit::BecomeNobody()) return "cannot become nobody";
    return body();
  });
}

// What every unwritable save must do: open, say why at once, keep the game's writes in memory
// (never in the file), and write all of them once the obstacle is gone.
std::string PlaysOnInMemory(const std::string& path, Problem expected, const std::function<void()>& removeObstacle) {
  std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(path);
  // Failures are gathered as text instead of gtest checks because this may run in the child of
  // AsNobody, whose failed checks the parent would not see.
  std::string failures;
  const auto check = [&](bool ok, const std::string& what) {
    if (!ok) failures += what + "; ";
  };
  check(store->WriteProblem() == expected, "the problem is found at open: got " +
                                               std::to_string(static_cast<int>(store->WriteProblem())) + " (" +
                                               store->ProblemDetail() + ")");
  // Position 0 means that the text has to begin with this phrase, not merely contain it.
  check(store->PlayerProblemText().find("进度无法保存") == 0, "the player is told: " + store->PlayerProblemText());
  check(store->GetInt("WorldMoney") == 300, "what the file holds is read");
  store->SetInt("WorldMoney", 250);
  store->SetInt("EquipmentGrade0", 3);
  // Two frames are committed while the obstacle stands, each with keys of its own, so the retry
  // has to bring more than the latest frame.
  store->CommitFrame();
  store->SetInt("NowSelectWorld", 2);
  store->CommitFrame();
  check(store->GetInt("WorldMoney") == 250 && store->GetInt("NowSelectWorld") == 2, "play goes on in memory");
  removeObstacle();
  // Read before the next commit: 300 here shows that neither of the two commits above changed the
  // file, though memory already holds 250.
  check(FileValue(path, "WorldMoney") == "300", "nothing reached the file: " + FileValue(path, "WorldMoney"));
  // With no waiting time the very next commit tries the file again. That commit sets no new
  // values, so whatever lands comes from the frames kept in memory.
  store->SetRetryInterval(std::chrono::milliseconds(0));
  store->CommitFrame();
  check(store->WriteProblem() == Problem::None, "saving again after the retry (" + store->ProblemDetail() + ")");
  check(store->PlayerProblemText().empty(), "the player's line goes");
  check(FileValue(path, "WorldMoney") == "250" && FileValue(path, "EquipmentGrade0") == "3" &&
            FileValue(path, "NowSelectWorld") == "2",
        "every kept value lands at the retry");
  store.reset();
  return failures;
}

TEST(UnwritableSave, HeldByAnotherProgram) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  sqlite3* other = nullptr;
  sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  // BEGIN IMMEDIATE takes the write lock without writing anything. Others can still read, so the
  // store can load 300 but cannot save.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  EXPECT_EQ(PlaysOnInMemory(path, Problem::InUse, [&] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); }),
            "");
  sqlite3_close(other);
  EXPECT_TRUE(log.Has("cannot be written"));
}

TEST(UnwritableSave, DiskFull) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  FaultyDisk disk;
  // Set only after MakeSave, so the file already holds its 300 when writing starts to fail.
  disk.full = true;
  LogCapture log;
  EXPECT_EQ(PlaysOnInMemory(path, Problem::DiskFull, [&] { disk.full = false; }), "");
}

// A full disk that shows as an I/O error whose system error says so is still a full disk; a new
// save made on it starts, in memory.
TEST(UnwritableSave, NewSaveOnADiskFullShownAsAnIoError) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  FaultyDisk disk;
  disk.fullAsIoError = true;
  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  EXPECT_EQ(store->WriteProblem(), Problem::DiskFull) << store->ProblemDetail();
  EXPECT_NE(store->PlayerProblemText().find("磁盘已满"), std::string::npos) << store->PlayerProblemText();
  store->SetInt("WorldMoney", 40);
  store->CommitFrame();
  EXPECT_EQ(store->GetInt("WorldMoney"), 40);
  disk.fullAsIoError = false;
  EXPECT_TRUE(store->SaveNow());
  EXPECT_EQ(FileValue(path, "WorldMoney"), "40");
}

TEST(UnwritableSave, DiskFillsMidGameAndTheFrameIsKeptWhole) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  // Declared before the store, so it outlives it and still stands when the store closes.
  FaultyDisk disk;
  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  store->SetInt("NowLevel", 1);
  store->SetInt(" Money", 10);
  store->CommitFrame();
  disk.full = true;
  store->SetInt("NowLevel", 2);
  store->SetInt(" Money", 20);
  // A full disk must not throw into the game loop; the frame stays in memory and the problem is
  // reported by WriteProblem.
  EXPECT_NO_THROW(store->CommitFrame());
  EXPECT_EQ(store->WriteProblem(), Problem::DiskFull);
  EXPECT_EQ(store->GetInt(" Money"), 20);
  // Both keys still show the first frame. A new level beside old money would mean that the frame
  // was split.
  EXPECT_EQ(FileValue(path, "NowLevel"), "1");
  EXPECT_EQ(FileValue(path, " Money"), "10");
  disk.full = false;
  // SaveNow writes the kept frame at once, with no new commit and no change to the retry interval.
  EXPECT_TRUE(store->SaveNow());
  EXPECT_EQ(FileValue(path, "NowLevel"), "2");
  EXPECT_EQ(FileValue(path, " Money"), "20");
}

TEST(UnwritableSave, ReadOnlyFile) {
  SKIP_UNLESS_ROOT();
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  ASSERT_EQ(chown(dir.path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(AsNobody([&] { return PlaysOnInMemory(path, Problem::ReadOnly, [&] { chmod(path.c_str(), 0644); }); }), "");
}

TEST(UnwritableSave, ReadOnlyFolder) {
  SKIP_UNLESS_ROOT();
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  ASSERT_EQ(chown(dir.path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
  EXPECT_EQ(AsNobody([&] { return PlaysOnInMemory(path, Problem::ReadOnly, [&] { chmod(dir.path.c_str(), 0755); }); }),
            "");
}

// --- a save path that is not a file ----------------------------------------------------------

struct OddPath {
  const char* name;
  std::function<void(const TempDir&, const std::string& path)> make;
};

class NotASaveFile : public testing::TestWithParam<OddPath> {};

TEST_P(NotASaveFile, RefusesToStartAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  GetParam().make(dir, path);
  std::vector<std::string> before;
  // Taken after make has run, so the odd path itself counts as part of the starting state.
  for (const auto& e : fs::directory_iterator(dir.path)) before.push_back(e.path().filename().string());
  try {
    SqliteKeyValueStore::Open(path);
    FAIL() << "the store opened";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("'" + path + "'"), std::string::npos) << error.what();
  }
  std::vector<std::string> after;
  for (const auto& e : fs::directory_iterator(dir.path)) after.push_back(e.path().filename().string());
  // A directory iterator promises no order, so both lists are sorted before they are compared.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before) << "nothing renamed, nothing created";
}

INSTANTIATE_TEST_SUITE_P(Paths, NotASaveFile,
                         testing::Values(OddPath{"DanglingLink",
                                                 [](const TempDir& d, const std::string& p) {
                                                   // The folder "elsewhere" is not created, so the link
                                                   // leads nowhere.
                                                   fs::create_symlink(d.File("elsewhere/save.sqlite3"), p);
                                                 }},
                                         OddPath{"Folder",
                                                 [](const TempDir&, const std::string& p) { fs::create_directory(p); }},
                                         OddPath{"LinkToAFolder",
                                                 [](const TempDir& d, const std::string& p) {
                                                   fs::create_directory(d.File("folder"));
                                                   fs::create_symlink(d.File("folder"), p);
                                                 }}),
                         [](const testing::TestParamInfo<OddPath>& info) { return std::string(info.param.name); });

// The counterpart of the refused links above: a link whose target is a real save opens and reads
// that save.
TEST(SavePath, ALinkToASaveIsFollowed) {
  TempDir dir;
  MakeSave(dir.File("real.sqlite3"), {{"WorldMoney", 77}});
  fs::create_symlink(dir.File("real.sqlite3"), dir.File("save.sqlite3"));
  EXPECT_EQ(SqliteKeyValueStore::Open(dir.File("save.sqlite3"))->GetInt("WorldMoney"), 77);
}

// --- a damaged save ------------------------------------------------------------------------------

std::vector<fs::path> BrokenCopies(const TempDir& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir.path)) {
    const std::string name = e.path().filename().string();
    // The -wal and -shm files kept beside a broken copy carry its name too and would be counted as
    // further copies.
    if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      out.push_back(e.path());
  }
  return out;
}

// SQLite numbers pages from 1, so page 0 means that no leaf was found.
struct Leaf {
  int page = 0;
  int cells = 0;
};

// The leaf page of the table that holds a row, found through SQLite's page statistics.
Leaf LeafOf(const std::string& path, int rowid) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  Leaf leaf;
  // Leaves of the table in rowid order; count the cells to find the one with this row.
  sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path",
                     -1, &s, nullptr);
  // Rowids run from 1 without gaps, so the running total of cells is the last rowid of the current
  // leaf. With leaves of 200 and 190 cells, rowid 250 is passed over at 200 and found at 390, on
  // the second leaf.
  int seen = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    seen += sqlite3_column_int(s, 1);
    if (seen >= rowid) {
      leaf = {sqlite3_column_int(s, 0), sqlite3_column_int(s, 1)};
      break;
    }
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return leaf;
}

TEST(DamagedSave, OneBadPageLosesOnlyItsRowsAndThePlayerIsTold) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  // The meta progress first, then thousands of rows after it.
  std::vector<std::pair<std::string, int>> values = {
      {"WorldMoney", 4321}, {"SolveMaxWorldName", 3}, {"EquipmentGrade0", 2}, {"EquipmentGrade1", 5}};
  // The four values above take rowids 1 to 4, so row0 has rowid 5 and row1500 has 1505.
  for (int i = 0; i < 3000; ++i) values.emplace_back("row" + std::to_string(i), i);
  MakeSave(path, values);
  // Wipe the leaf page that holds row1500 (rowid 1505).
  const Leaf leaf = LeafOf(path, 1505);
  const int page = leaf.page;
  // Stops when no leaf was found, and keeps the wipe away from page 1, which holds SQLite's header
  // and schema.
  ASSERT_GT(page, 2);
  std::string bytes = ReadBytes(path);
  // Pages are 4096 bytes and start at number 1, so page 5 would cover bytes 16384 to 20479.
  std::fill(bytes.begin() + (page - 1) * 4096, bytes.begin() + page * 4096, '\x5a');
  WriteBytes(path, bytes);

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  const auto broken = BrokenCopies(dir);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(broken[0].string()), bytes) << "the damaged file is kept as it was";
  EXPECT_EQ(store->DamagedCopy(), broken[0].string());
  EXPECT_NE(store->PlayerDamageText().find(broken[0].string()), std::string::npos) << store->PlayerDamageText();
  EXPECT_EQ(store->GetInt("WorldMoney"), 4321);
  EXPECT_EQ(store->GetInt("SolveMaxWorldName"), 3);
  EXPECT_EQ(store->GetInt("EquipmentGrade1"), 5);
  EXPECT_FALSE(store->HasKey("row1500"));
  // The last row lies beyond the wiped page, so the salvage must go on past the damage instead of
  // stopping there.
  EXPECT_EQ(store->GetInt("row2999"), 2999);
  // 4 values and 3000 rows make 3004, less the cells of the wiped leaf. If that leaf held 180,
  // then 2824 rows would be salvaged.
  EXPECT_EQ(store->SalvagedRows(), 3004 - leaf.cells) << "every row of every other page";
  ASSERT_EQ(log.lines.size(), 1u) << "one warning";
  EXPECT_NE(log.lines[0].find("could still be read"), std::string::npos) << log.lines[0];

  // The salvage is in the fresh file, which opens cleanly.
  store.reset();
  // A separate capture, so the warning from the first opening does not count against this one.
  LogCapture again;
  store = SqliteKeyValueStore::Open(path);
  EXPECT_TRUE(again.lines.empty());
  EXPECT_TRUE(store->DamagedCopy().empty());
  EXPECT_EQ(store->GetInt("EquipmentGrade0"), 2);
  EXPECT_EQ(store->GetInt("row10"), 10);
}

TEST(DamagedSave, FramesStillInTheWalAreSalvagedWithTheirNewestValues) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 100}, {"SolveMaxWorldName", 1}});
  // A second program commits frames and leaves them in the -wal (no checkpoint at close).
  {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Keeping the -wal at close is not enough on its own: the checkpoint must be switched off as
    // well, or closing would copy the frames into the main file and the newer values would no
    // longer exist in the -wal alone.
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "UPDATE prefs SET value = 900 WHERE key = 'WorldMoney'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "UPDATE prefs SET value = 4 WHERE key = 'SolveMaxWorldName'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Without frames in the -wal the rest of the test would prove nothing.
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  // The key index (page 3), which the updates did not touch, is wiped in the main file; the
  // table's page has a newer copy in the -wal.
  std::string bytes = ReadBytes(path);
  // With exactly three pages, wiping from byte 8192 to the end hits page 3 and nothing else.
  ASSERT_EQ(bytes.size(), 3 * 4096u);
  std::fill(bytes.begin() + 2 * 4096, bytes.end(), '\x5a');
  WriteBytes(path, bytes);

  auto store = SqliteKeyValueStore::Open(dir.File("save.sqlite3"));
  // The main file's table page still has 100 and 1, so 900 and 4 can only come from the -wal.
  EXPECT_EQ(store->GetInt("WorldMoney"), 900);
  EXPECT_EQ(store->GetInt("SolveMaxWorldName"), 4);
  EXPECT_EQ(BrokenCopies(dir).size(), 1u);
}

// --- the -wal stays small, and a small disk is enough ------------------------------------------

// A run record of the size the game writes at every level.
void SaveRunRecord(SqliteKeyValueStore& store, int level) {
  store.SetInt("NowLevel", level);
  store.SetInt(" Money", level * 37);
  store.SetInt("Attribute", 100 + level);
  store.SetInt("FightWorldMoney", level * 11);
  store.SetInt("EnemyAttack", 20 + level);
  store.SetInt("SlotValueListLength", 16);
  for (int i = 0; i < 16; ++i) store.SetInt("SlotValueGrade" + std::to_string(i), (level + i) % 5);
  store.SetInt("PropListLength", 5);
  for (int i = 0; i < 5; ++i) store.SetInt("Prop" + std::to_string(i), level * 5 + i);
  store.CommitFrame();
}

uintmax_t WalBytes(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path + "-wal", ec);
  return ec ? 0 : size;
}

TEST(Wal, NeverHoldsMoreThanAFewCommits) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  auto store = SqliteKeyValueStore::Open(path);
  uintmax_t largest = 0;
  for (int level = 1; level <= 300; ++level) {
    SaveRunRecord(*store, level);
    largest = std::max(largest, WalBytes(path));
  }
  EXPECT_LE(largest, 64u * 1024) << "the -wal is folded into the file every few commits";
  EXPECT_GT(largest, 0u);
  EXPECT_EQ(FileValue(path, "NowLevel"), "300");
}

// The small disk's cases, each run on a folder whose disk has `room` bytes left once the save
// is open; answers what went wrong ("" when all went well).
struct SmallDiskCase {
  const char* name;
  std::function<std::string(const std::string& folder, const std::function<void(long long)>& leaveRoom)> run;
};

std::string CheckAll(const std::vector<std::pair<bool, std::string>>& checks) {
  std::string failures;
  for (const auto& [ok, what] : checks)
    if (!ok) failures += what + "; ";
  return failures;
}

const SmallDiskCase kSmallDisk[] = {
    // 56 levels saved with less than 100 KB free: the -wal never needs more than that.
    {"ManyCommitsOnALittleRoom",
     [](const std::string& folder, const std::function<void(long long)>& leaveRoom) {
       const std::string path = folder + "/save.sqlite3";
       std::string failures;
       {
         auto store = SqliteKeyValueStore::Open(path);
         SaveRunRecord(*store, 0);
         leaveRoom(96 * 1024);
         for (int level = 1; level <= 56; ++level) {
           SaveRunRecord(*store, level);
           if (store->WriteProblem() != Problem::None)
             return "level " + std::to_string(level) + " was not saved: " + store->ProblemDetail();
           if (WalBytes(path) > 64 * 1024) return "the -wal grew to " + std::to_string(WalBytes(path));
         }
       }
       return CheckAll({{FileValue(path, "NowLevel") == "56", "the last level is in the file"},
                        {FileValue(path, "Prop4") == "284", "the whole run record is in the file"}});
     }},
    // The disk fills up; a save that needs more than the room left gets the -wal's own room.
    {"TheWalGivesBackItsRoom",
     [](const std::string& folder, const std::function<void(long long)>& leaveRoom) {
       const std::string path = folder + "/save.sqlite3";
       auto store = SqliteKeyValueStore::Open(path);
       for (int level = 0; level < 12; ++level) SaveRunRecord(*store, level);
       leaveRoom(0);
       for (int i = 0; i < 150; ++i) store->SetInt("Unlocked" + std::to_string(i), i);
       store->CommitFrame();
       return CheckAll({{store->WriteProblem() == Problem::None, "saved (" + store->ProblemDetail() + ")"},
                        {FileValue(path, "Unlocked149") == "149", "the frame is in the file"}});
     }},
    // The disk is full before the game starts: said as a full disk, whatever SQLite calls it.
    {"FullBeforeTheStart",
     [](const std::string& folder, const std::function<void(long long)>& leaveRoom) {
       const std::string path = folder + "/save.sqlite3";
       MakeSave(path, {{"WorldMoney", 300}});
       leaveRoom(0);
       auto store = SqliteKeyValueStore::Open(path);
       store->SetInt("WorldMoney", 350);
       store->CommitFrame();
       std::vector<std::pair<bool, std::string>> checks = {
           {store->WriteProblem() == Problem::DiskFull, "the problem is a full disk, not " +
                                                            std::to_string(static_cast<int>(store->WriteProblem())) +
                                                            " (" + store->ProblemDetail() + ")"},
           {store->GetInt("WorldMoney") == 350, "kept in memory"}};
       leaveRoom(-1);
       checks.push_back({store->SaveNow(), "saved once there is room"});
       checks.push_back({FileValue(path, "WorldMoney") == "350", "and in the file"});
       return CheckAll(checks);
     }},
    // Nothing left to give: said as a full disk, kept in memory, and saved once there is room.
    {"FullIsToldAsFull",
     [](const std::string& folder, const std::function<void(long long)>& leaveRoom) {
       const std::string path = folder + "/save.sqlite3";
       auto store = SqliteKeyValueStore::Open(path);
       SaveRunRecord(*store, 1);
       leaveRoom(0);
       for (int i = 0; i < 400; ++i) store->SetInt("Unlocked" + std::to_string(i), i);
       store->CommitFrame();
       std::vector<std::pair<bool, std::string>> checks = {
           {store->WriteProblem() == Problem::DiskFull, "the problem is a full disk, not " +
                                                            std::to_string(static_cast<int>(store->WriteProblem())) +
                                                            " (" + store->ProblemDetail() + ")"},
           {store->PlayerProblemText().find("磁盘已满") != std::string::npos, "told: " + store->PlayerProblemText()},
           {!store->ProgressIsSaved(), "progress is not said to be saved"},
           {store->GetInt("Unlocked399") == 399, "kept in memory"}};
       leaveRoom(-1);
       store->SetRetryInterval(std::chrono::milliseconds(0));
       store->CommitFrame();
       checks.push_back({store->WriteProblem() == Problem::None, "saved once there is room"});
       checks.push_back({FileValue(path, "Unlocked399") == "399", "and in the file"});
       return CheckAll(checks);
     }},
};

class SmallDisk : public testing::TestWithParam<SmallDiskCase> {};

// A real disk of 512 KB (a tmpfs, in a mount namespace of the test's own, so nothing outlives it).
TEST_P(SmallDisk, OnATinyTmpfs) {
  if (geteuid() != 0) GTEST_SKIP() << "a tmpfs can only be mounted by root; the simulated disk covers this case";
  TempDir dir;
  const std::string report = TestKit::ReportFromChild([&]() -> std::string {
    const std::string folder = dir.File("disk");
    fs::create_directory(folder);
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0)
      return "SKIP: no tmpfs can be mounted here";
    LogCapture quiet;
    const std::string filler = folder + "/filler";
    const auto leaveRoom = [&](long long room) {
      fs::remove(filler);
      if (room < 0) return;
      struct statvfs s {};
      statvfs(folder.c_str(), &s);
      const long long free = static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize);
      WriteBytes(filler, std::string(static_cast<size_t>(std::max(0LL, free - room)), 'x'));
    };
    return GetParam().run(folder, leaveRoom);
  });
  if (report.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << report.substr(6);
  EXPECT_EQ(report, "");
}

// The same through a file system whose disk has only so many bytes left.
TEST_P(SmallDisk, OnASimulatedDisk) {
  TempDir dir;
  FaultyDisk disk;
  LogCapture quiet;
  EXPECT_EQ(GetParam().run(dir.path.string(), [&](long long room) { disk.room = room; }), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallDisk, testing::ValuesIn(kSmallDisk),
                         [](const testing::TestParamInfo<SmallDiskCase>& info) {
                           return std::string(info.param.name);
                         });

// --- values of another type ---------------------------------------------------------------------

struct OddValue {
  const char* name;
  const char* sql;   // the value as a hand-edited file holds it
  int32_t read;      // what the game reads
  const char* kept;  // the value found under the key it is kept aside under ("" when it is not)
};

class ValueOfAnotherType : public testing::TestWithParam<OddValue> {};

TEST_P(ValueOfAnotherType, IsReadWhenItIsPlainAndNeverOverwrittenSilently) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 500}, {"SolveMaxWorldName", 2}});
  Exec(path, std::string("UPDATE prefs SET value = ") + GetParam().sql + " WHERE key = 'SolveMaxWorldName'");
  {
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("SolveMaxWorldName"), GetParam().read);
    EXPECT_EQ(store->GetInt("WorldMoney"), 500);
    EXPECT_EQ(store->HasKey("SolveMaxWorldName~kept"), false) << "kept aside in the file, not among the game's keys";
    if (*GetParam().kept) {
      EXPECT_EQ(log.Count("'SolveMaxWorldName~kept'"), 1u) << "the log names where the value went";
    } else {
      EXPECT_FALSE(log.Has("~kept"));
    }
    store->SetInt("SolveMaxWorldName", 3);
    store->CommitFrame();
  }
  EXPECT_EQ(FileValue(path, "SolveMaxWorldName"), "3");
  // The old value is where the log said, as it was, and stays there at the next start.
  EXPECT_EQ(FileValue(path, "SolveMaxWorldName~kept"), GetParam().kept);
  if (*GetParam().kept) {
    LogCapture again;
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(again.Has("~kept")) << "a value kept aside is not moved again";
    EXPECT_EQ(FileValue(path, "SolveMaxWorldName~kept-2"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ValueOfAnotherType,
                         testing::Values(OddValue{"WholeReal", "4.0", 4, ""},
                                         OddValue{"NumberAsText", "'12345'", 12345, ""},
                                         OddValue{"Fraction", "4.5", 0, "4.5"},
                                         OddValue{"Words", "'12,345 coins'", 0, "12,345 coins"},
                                         OddValue{"Blob", "x'4142'", 0, "AB"}),
                         [](const testing::TestParamInfo<OddValue>& info) { return std::string(info.param.name); });

// --- one game per save ----------------------------------------------------------------------

TEST(OneGamePerSave, ASecondOpenIsRefusedAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  auto first = SqliteKeyValueStore::Open(path);
  first->SetInt("WorldMoney", 310);
  first->CommitFrame();
  const std::string main = ReadBytes(path), wal = ReadBytes(path + "-wal");
  fs::create_symlink(path, dir.File("link.sqlite3"));
  for (const std::string& other : {path, dir.File("link.sqlite3")}) {
    try {
      SqliteKeyValueStore::Open(other);
      ADD_FAILURE() << "a second store opened on " << other;
    } catch (const Engine::SaveInUse& e) {
      EXPECT_NE(std::string(e.what()).find("already open"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadBytes(path), main);
  EXPECT_EQ(ReadBytes(path + "-wal"), wal);
  EXPECT_EQ(first->GetInt("WorldMoney"), 310);
  first.reset();
  EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetInt("WorldMoney"), 310) << "free again once the first is closed";
}

// Another process holds the save; once it dies (killed, with no chance to tidy up), its lock
// holds nothing back.
TEST(OneGamePerSave, ALockLeftByADeadProcessDoesNotBlock) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  MakeSave(path, {{"WorldMoney", 300}});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    auto store = SqliteKeyValueStore::Open(path);
    store->SetInt("WorldMoney", 320);
    store->CommitFrame();
    if (write(ready[1], "x", 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_THROW(SqliteKeyValueStore::Open(path), Engine::SaveInUse);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(fs::exists(path + ".lock")) << "the dead game's lock file is still there";
  std::unique_ptr<SqliteKeyValueStore> store;
  ASSERT_NO_THROW(store = SqliteKeyValueStore::Open(path));
  EXPECT_EQ(store->GetInt("WorldMoney"), 320);
}

}  // namespace
