/*
 * Puts the in-memory and the SQLite store through one shared contract, then tests what only a file
 * can show: values kept across reopening, a process killed in mid-frame, the log folded at rest,
 * damaged files set aside and writes refused. Writes go in through SetInt and belong to an open
 * frame until CommitFrame or the store's destructor commits them. Each test works in a temporary
 * folder of its own. Many results are checked behind the store's back, by raw bytes or by a
 * separate SQLite connection, so a store that merely remembered its values would not pass.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::Log;
using Engine::LogLevel;
using Engine::MemoryKeyValueStore;
using Engine::SqliteKeyValueStore;
using Engine::StoreError;
using TestKit::ReadBytes;
using TestKit::TempDir;
using TestKit::WriteBytes;

// The low byte of each draw from a seeded engine: the same seed gives the same bytes on every run,
// and different seeds let a test tell two files apart.
std::string RandomBytes(std::size_t count, uint32_t seed) {
  std::mt19937 engine(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(engine() & 0xff);
  }
  return bytes;
}

// "save.sqlite3.broken-YYYYmmdd-HHMMSS" with an optional "-n"; sidecars do not match.
bool IsBrokenSaveName(const std::string& name) {
  const std::string prefix = "save.sqlite3.broken-";
  if (name.rfind(prefix, 0) != 0) {
    return false;
  }
  // What follows the prefix: eight digits at 0 to 7, a hyphen at 8, six digits at 9 to 14, then
  // optionally a hyphen at 15 and a counter from 16 on.
  const std::string rest = name.substr(prefix.size());
  const auto digits = [&](std::size_t from, std::size_t count) {
    // The size is tested first, so the iterators never run past the end of a short name.
    return rest.size() >= from + count && std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(from),
                                                      rest.begin() + static_cast<std::ptrdiff_t>(from + count),
                                                      [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) {
    return false;
  }
  // An empty run of digits counts as digits, so the size test is what rejects a name ending in a
  // bare hyphen. A "-wal" sidecar gets as far as its hyphen at 15 and fails on the 'w'.
  return rest.size() == 15 || (rest[15] == '-' && digits(16, rest.size() - 16) && rest.size() > 16);
}

// The order of the result is whatever the directory gives, so a test that expects more than one
// file has to sort.
std::vector<fs::path> BrokenFiles(const TempDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (IsBrokenSaveName(entry.path().filename().string())) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Runs one statement on the file with a connection of its own, as a tool would.
std::string QueryText(const std::string& path, const char* sql) {
  // Gives the first column of the first row. A NULL, or a statement that yields no row such as
  // CREATE TRIGGER, gives an empty text; a statement that cannot be prepared or fails in its step
  // gives "<error>".
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  std::string text = "<error>";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* value = sqlite3_column_text(statement, 0);
      // The column's text belongs to the statement, so it is copied before the statement is
      // finalized.
      text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    } else if (rc == SQLITE_DONE) {
      text = "";
    }
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return text;
}

// --- behaviour every store shares ---------------------------------------------------------

struct StoreKind {
  const char* name;
  // Builds the store in the test's own folder; the memory store has no use for it.
  std::function<std::unique_ptr<KeyValueStore>(const TempDir&)> make;
};

class KeyValueStoreContract : public testing::TestWithParam<StoreKind> {};

TEST_P(KeyValueStoreContract, ReadsBackWhatWasWrittenAndZeroForTheRest) {
  TempDir dir;
  const auto store = GetParam().make(dir);

  EXPECT_EQ(store->GetInt("never"), 0);
  // Asked after the GetInt above, so it also shows that reading a missing key does not create it.
  EXPECT_FALSE(store->HasKey("never"));

  // The stored zero matters: GetInt gives 0 for it and for a missing key alike, and HasKey alone
  // tells them apart. The rest cover both ends of the 32-bit range and a key outside ASCII.
  const std::pair<const char*, int32_t> cases[] = {
      {"zero", 0},
      {"negative", -17},
      {"max", std::numeric_limits<int32_t>::max()},
      {"min", std::numeric_limits<int32_t>::min()},
      {"世界金币", 12345},
  };
  for (const auto& [key, value] : cases) {
    store->SetInt(key, value);
  }
  store->SetInt("overwritten", 1);
  store->SetInt("overwritten", 2);

  // Still inside the frame: reads see the frame's own writes.
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetInt(key), value) << key;
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(store->GetInt("overwritten"), 2);

  store->CommitFrame();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store->GetInt(key), value) << key;
  }
  EXPECT_FALSE(store->HasKey("never"));
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreContract,
                         testing::Values(StoreKind{"Memory",
                                                   [](const TempDir&) -> std::unique_ptr<KeyValueStore> {
                                                     return std::make_unique<MemoryKeyValueStore>();
                                                   }},
                                         StoreKind{"Sqlite",
                                                   [](const TempDir& dir) -> std::unique_ptr<KeyValueStore> {
                                                     return SqliteKeyValueStore::Open(dir.File("save.sqlite3"));
                                                   }}),
                         [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// --- the SQLite file ------------------------------------------------------------------------

TEST(SqliteKeyValueStore, ValuesOutliveTheStoreObjectInTheAgreedSchema) {
  TempDir dir;
  // Neither folder exists yet, so Open has to make them.
  const std::string path = dir.File("nested/folder/save.sqlite3");
  {
    auto store = SqliteKeyValueStore::Open(path);
    store->SetInt("level", 3);
    store->SetInt("money", -250);
    store->CommitFrame();
    // Written in the last frame before quit: the destructor commits it.
    store->SetInt("level", 4);
    store->SetInt("extreme", std::numeric_limits<int32_t>::min());
  }
  {
    auto store = SqliteKeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("level"), 4);
    EXPECT_EQ(store->GetInt("money"), -250);
    EXPECT_EQ(store->GetInt("extreme"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("never"), 0);
  }
  // Tools read the file directly, so the table and the journal mode are part of the contract.
  EXPECT_EQ(QueryText(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
  // WAL mode is recorded in the database file itself, so this new connection reports it without
  // having set it.
  EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'money'"), "-250");
}

TEST(SqliteKeyValueStore, KilledProcessKeepsEveryCommittedFrameAndNothingOfTheOpenOne) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  constexpr int kFrames = 5;
  constexpr int kKeysPerFrame = 10;

  // Empties the stdio buffers, so the child does not start with a copy of output still waiting to
  // be written.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    try {
      // Opened after the fork, since an SQLite connection must not be carried from one process
      // into another.
      auto store = SqliteKeyValueStore::Open(path);
      for (int frame = 1; frame <= kFrames; ++frame) {
        for (int key = 0; key < kKeysPerFrame; ++key) {
          // Each value tells its frame and key, so a misplaced one shows: frame 3, key 7 holds
          // 307.
          store->SetInt("frame" + std::to_string(frame) + ".key" + std::to_string(key), frame * 100 + key);
        }
        store->SetInt("progress", frame);
        store->CommitFrame();
      }
      // A save half way through its keys when the process dies.
      store->SetInt("progress", 99);
      for (int key = 0; key < kKeysPerFrame; ++key) {
        store->SetInt("pending.key" + std::to_string(key), key + 1);
      }
      // SIGKILL cannot be caught, so no destructor runs; the store's own would commit the open
      // frame and spoil the test.
      kill(getpid(), SIGKILL);
    } catch (...) {
    }
    // Reached when something above threw. _exit keeps the child from returning into the test
    // runner, and the parent then sees an exit code where it expects a signal.
    _exit(3);
  }

  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  EXPECT_TRUE(log.lines.empty()) << "a killed save must reopen cleanly: " << log.lines[0];
  EXPECT_TRUE(BrokenFiles(dir).empty());
  for (int frame = 1; frame <= kFrames; ++frame) {
    for (int key = 0; key < kKeysPerFrame; ++key) {
      const std::string name = "frame" + std::to_string(frame) + ".key" + std::to_string(key);
      EXPECT_EQ(store->GetInt(name), frame * 100 + key) << name;
    }
  }
  // The open frame had already set this to 99; reading 5 shows that an uncommitted overwrite falls
  // back to the committed value.
  EXPECT_EQ(store->GetInt("progress"), kFrames);
  for (int key = 0; key < kKeysPerFrame; ++key) {
    EXPECT_FALSE(store->HasKey("pending.key" + std::to_string(key))) << key;
  }
}

// At rest the -wal is folded into the file and the log started again, so the frames after it
// commit without the disk's syncs; what the save holds is what was written, then and after a kill.
TEST(SqliteKeyValueStore, UpkeepFoldsTheLogIntoTheFileAndEveryValueStaysAsWritten) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    try {
      auto store = SqliteKeyValueStore::Open(path);
      int frame = 0;
      // How many frames fill the log to the upkeep threshold is not fixed, so the child leaves its
      // count under "after" for the parent to read.
      while (frame < 3 || store->WalPages() < SqliteKeyValueStore::kUpkeepPages) {
        ++frame;
        for (int key = 0; key < 10; ++key) store->SetInt("key" + std::to_string(key), frame * 100 + key);
        store->CommitFrame();
      }
      store->Upkeep();
      // Folded, and the log begun again with nothing in it that was not there before.
      if (store->WalPages() < 1 || store->WalPages() > 2) _exit(4);
      // Copies the main file without its -wal, so the parent can check that the folded file holds
      // every value by itself.
      fs::copy_file(path, path + ".folded");
      store->SetInt("after", frame);
      store->CommitFrame();
      kill(getpid(), SIGKILL);
    } catch (...) {
    }
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  const int frames = std::stoi(QueryText(path, "SELECT value FROM prefs WHERE key = 'after'"));
  ASSERT_GT(frames, 1);
  for (const std::string& file : {path, path + ".folded"}) {
    SCOPED_TRACE(file);
    // The pattern leaves out "after", which was written once the copy had been made and is missing
    // from it.
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs WHERE key LIKE 'key%'"), "10");
    // Key k holds frames * 100 + k, so the ten add up to 1000 * frames + 45; after 3 frames that
    // would be 3045. A key left at an older frame's value would lower the sum.
    EXPECT_EQ(QueryText(file, "SELECT sum(value) FROM prefs WHERE key LIKE 'key%'"),
              std::to_string(10 * frames * 100 + 9 * 10 / 2))
        << "every key holds its last frame's value, the one moved at rest included";
  }
  auto store = SqliteKeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("key0"), frames * 100);
}

TEST(SqliteKeyValueStore, GarbageFileIsKeptAsideAndAFreshSaveStarts) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  const std::string garbage = RandomBytes(8192, 7);
  const std::string garbageWal = RandomBytes(1000, 8);
  WriteBytes(path, garbage);
  WriteBytes(path + "-wal", garbageWal);

  LogCapture log;
  std::unique_ptr<SqliteKeyValueStore> store;
  ASSERT_NO_THROW(store = SqliteKeyValueStore::Open(path));

  const auto broken = BrokenFiles(dir);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadBytes(broken[0].string()), garbage);
  // The log has to move along with its file under the matching name; left behind, it would lie
  // beside the fresh save.
  EXPECT_EQ(ReadBytes(broken[0].string() + "-wal"), garbageWal);

  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.levels[0], LogLevel::Warning);
  // The quotes are needed: the kept file's path begins with the save's path, so a bare search
  // would match that one too.
  EXPECT_NE(log.lines[0].find("'" + path + "'"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(broken[0].string()), std::string::npos) << log.lines[0];

  EXPECT_EQ(store->GetInt("level"), 0);
  store->SetInt("level", 2);
  store->CommitFrame();
  store.reset();
  EXPECT_EQ(SqliteKeyValueStore::Open(path)->GetInt("level"), 2);
  // Still one, so the fresh save was itself sound when reopened.
  EXPECT_EQ(BrokenFiles(dir).size(), 1u);
}

TEST(SqliteKeyValueStore, SecondBrokenSaveInTheSameSecondKeepsTheFirst) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  const std::string first = RandomBytes(4096, 1);
  const std::string second = RandomBytes(4096, 2);

  LogCapture log;
  WriteBytes(path, first);
  // The returned store is a temporary that dies with this statement, so the file is closed before
  // the second garbage is written over it.
  SqliteKeyValueStore::Open(path);
  WriteBytes(path, second);
  SqliteKeyValueStore::Open(path);

  std::vector<std::string> kept;
  for (const auto& file : BrokenFiles(dir)) {
    kept.push_back(ReadBytes(file.string()));
  }
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected{first, second};
  std::sort(expected.begin(), expected.end());
  // If both opens fall in one second the timestamps are equal and only the counter keeps the names
  // apart. Should the clock tick between them, the check holds all the same.
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SqliteKeyValueStore, DatabaseFailingItsCheckIsKeptAsideAndItsReadableRowsSalvaged) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  {
    auto store = SqliteKeyValueStore::Open(path);
    // Five hundred rows do not fit in one page, so the table's root holds pointers to leaves and
    // no rows of its own.
    for (int key = 0; key < 500; ++key) {
      store->SetInt("key" + std::to_string(key), key);
    }
  }
  // Keep the header page (so SQLite sees a database) and wipe the table's root page.
  std::string bytes = ReadBytes(path);
  const std::size_t pageSize = 4096;
  ASSERT_GE(bytes.size(), 3 * pageSize);
  // SQLite counts pages from 1, so bytes 4096 to 8191 are page 2. The file's size stays as it was.
  std::fill(bytes.begin() + pageSize, bytes.begin() + 2 * pageSize, '\x5a');
  WriteBytes(path, bytes);

  LogCapture log;
  auto store = SqliteKeyValueStore::Open(path);
  const auto broken = BrokenFiles(dir);
  ASSERT_EQ(broken.size(), 1u);
  // Salvaging must read the damaged file without altering it: the copy set aside is byte for byte
  // what was found.
  EXPECT_EQ(ReadBytes(broken[0].string()), bytes);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.levels[0], LogLevel::Warning);
  // Only the table's root page was lost; every row sits on a leaf that is still whole.
  EXPECT_EQ(store->SalvagedRows(), 500);
  EXPECT_EQ(store->GetInt("key7"), 7);
  EXPECT_EQ(store->GetInt("key499"), 499);
}

TEST(SqliteKeyValueStore, RefusedWriteThrowsWithSqlitesMessageAndTheFrameGoesOn) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  // Opened once just to create the file and its table, which the trigger below needs.
  SqliteKeyValueStore::Open(path);
  // The empty text means the trigger was made, as a failure would give "<error>". RAISE(ABORT)
  // undoes the refused statement alone and leaves the transaction open, so the frame's other
  // writes can still be committed.
  EXPECT_EQ(QueryText(path,
                      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = "
                      "'forbidden' BEGIN SELECT RAISE(ABORT, 'no writes here'); END"),
            "");
  {
    auto store = SqliteKeyValueStore::Open(path);
    store->SetInt("before", 1);
    try {
      store->SetInt("forbidden", 5);
      // The error has to come out of SetInt itself; one held back until CommitFrame would end the
      // test here.
      FAIL() << "the refused write did not throw";
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find("no writes here"), std::string::npos) << error.what();
    }
    store->SetInt("after", 2);
    store->CommitFrame();
  }
  // A new store reads from the file, so both neighbours of the refused write are shown to have
  // been committed.
  auto store = SqliteKeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("after"), 2);
  EXPECT_FALSE(store->HasKey("forbidden"));
}

}  // namespace
