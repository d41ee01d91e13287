// The game started as the app starts it, on a save file that is damaged, absurd or cannot be
// written: the real scenes on the headless backend, from scene 0 through the world select (and
// the loading screen into the fight when a run is stored). It must reach a screen the player can
// play on, resume only a sound run, keep the banked world money, the unlocked worlds and the
// equipment levels wherever they can still be read, and say on screen what happened to the save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/NoticeBanner.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;
using Script::KeepFileMgr;
using TestKit::ReadBytes;
using TestKit::TempDir;
using TestKit::WriteBytes;
using Values = std::map<std::string, int>;

void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
}

// The meta progress and a run of world 2 saved at level 3, as the game writes them.
Values SavedGame() {
  Values v = {{"SolveMaxWorldName", 3},
              {"WorldMoney", 777},
              {"EquipmentGrade0", 2},
              {"EquipmentGrade2", 1},
              {"NowSelectWorld", 2},
              {"NowLevel", 3},
              {" Money", 45},
              {"Attribute", 60},
              {"FightWorldMoney", 30},
              {"EnemyAttack", 12},
              {"PropListLength", 2},
              {"Prop0", 0},
              {"Prop1", 0},
              {"SlotValueListLength", 16}};
  for (int i = 0; i < 16; ++i) v["SlotValueGrade" + std::to_string(i)] = i % 3;
  return v;
}

void WriteSave(const std::string& path, const Values& values) {
  auto store = Engine::SqliteKeyValueStore::Open(path);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  store->CommitFrame();
}

// The app's start on the headless backend.
struct Started {
  explicit Started(const std::string& path) {
    store = Engine::SqliteKeyValueStore::Open(path);
    game = std::make_unique<Engine::Game>(assets, *store, media);
    media.SetGame(game.get());
    game->SetRewardedVideo(std::make_unique<Engine::RewardedVideoScriptedProvider>(*game));
    Scenes::RegisterAll(*game);
    banner = Engine::NoticeBanner::OpenForSave(*game, *store);
    game->LoadScene(0);
    runner = std::make_unique<Engine::HeadlessRunner>(*game);
  }
  ~Started() {
    runner.reset();
    game.reset();
    store.reset();
  }

  // Plays on as a player would until the fight has begun or the world select waits for a choice.
  int ToFirstChoice() {
    for (int frame = 0; frame < 1200; ++frame) {
      Engine::Scene& scene = game->ActiveScene();
      if (scene.Index() == 3 && frame > 0) {
        auto* enemies = scene.FindComponent<Script::EnemyBar>();
        if (enemies && enemies->GetEnemy()) return 3;
      }
      if (scene.Index() == 1 && runner->Find("EnterButton") && !runner->Find("StartMove") && frame > 30) return 1;
      // The opening clip and the loading screen both wait for a tap in the middle of the screen.
      if ((scene.Index() == 1 && runner->Find("StartMove")) || scene.Index() == 2) runner->ClickAt({270, 600});
      runner->Step();
    }
    return -1;
  }

  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Engine::HeadlessMedia media;
  std::unique_ptr<Engine::SqliteKeyValueStore> store;
  std::unique_ptr<Engine::Game> game;
  std::unique_ptr<Engine::HeadlessRunner> runner;
  Engine::NoticeBanner* banner = nullptr;
};

struct DamagedCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  int screen;            // where the game stops to wait for the player: 1 world select, 3 the fight
  int level;             // the level the fight is at (a resumed run, or 0 for a world started afresh)
  Values kept;           // meta progress that must survive
  bool damaged = false;  // the player is told the save was damaged
};

const Values kMeta = {{"SolveMaxWorldName", 3}, {"WorldMoney", 777}, {"EquipmentGrade0", 2}, {"EquipmentGrade2", 1}};

// The save as SavedGame() writes it, with `change` applied by a tool.
std::function<void(const std::string&)> Edited(const std::string& change) {
  return [change](const std::string& path) {
    WriteSave(path, SavedGame());
    Exec(path, change);
  };
}

class DamagedSaveAtStart : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSaveAtStart, StartsSafelyResumesWhatIsSoundAndKeepsTheMetaProgress) {
  const DamagedCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  c.make(path);
  LogCapture log;
  Started start(path);
  const int screen = start.ToFirstChoice();
  ASSERT_EQ(screen, c.screen);
  if (screen == 3) {
    EXPECT_EQ(start.store->GetInt(KeepFileMgr::NowLevel), c.level) << "the level the fight is at";
  }
  for (const auto& [key, value] : c.kept) EXPECT_EQ(start.store->GetInt(key), value) << key;
  if (c.damaged) {
    EXPECT_NE(start.banner->Shown().find("存档已损坏"), std::string::npos) << start.banner->Shown();
    EXPECT_NE(start.banner->Shown().find(start.store->DamagedCopy()), std::string::npos);
    ASSERT_TRUE(start.runner->Find(Engine::NoticeBanner::StripName)->ActiveInHierarchy());
    start.runner->Click(Engine::NoticeBanner::StripName);
    EXPECT_EQ(start.banner->Shown(), "") << "a tap puts the message away";
  } else {
    EXPECT_EQ(start.banner->Shown(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveAtStart,
    testing::Values(
        DamagedCase{"Sound", [](const std::string& p) { WriteSave(p, SavedGame()); }, 3, 3, kMeta},
        // The table's page is whole; the key index after it is cut off.
        DamagedCase{"TruncatedAfterTheTable",
                    [](const std::string& p) {
                      WriteSave(p, SavedGame());
                      std::string bytes = ReadBytes(p);
                      WriteBytes(p, bytes.substr(0, 2 * 4096 + 100));
                    },
                    3, 3, kMeta, true},
        DamagedCase{"TruncatedToItsHeader",
                    [](const std::string& p) {
                      WriteSave(p, SavedGame());
                      WriteBytes(p, ReadBytes(p).substr(0, 1000));
                    },
                    1,
                    0,
                    {{"WorldMoney", 0}},
                    true},
        DamagedCase{"Garbage",
                    [](const std::string& p) {
                      std::mt19937 rng(5);
                      std::string bytes(16384, '\0');
                      for (char& b : bytes) b = static_cast<char>(rng());
                      WriteBytes(p, bytes);
                    },
                    1,
                    0,
                    {{"WorldMoney", 0}},
                    true},
        // Another program's table at the path: its rows of a text and a number are read as the save's.
        DamagedCase{"WrongSchema",
                    [](const std::string& p) {
                      std::string sql = "CREATE TABLE prefs(name TEXT, amount INTEGER, note TEXT);";
                      for (const auto& [key, value] : SavedGame())
                        sql += "INSERT INTO prefs VALUES('" + key + "', " + std::to_string(value) + ", 'x');";
                      Exec(p, sql);
                    },
                    3, 3, kMeta, true},
        DamagedCase{"RunRecordMissingKeys", Edited("DELETE FROM prefs WHERE key IN ('Attribute', 'SlotValueGrade5')"),
                    3, 0, kMeta},
        DamagedCase{"TextValue", Edited("UPDATE prefs SET value = 'three' WHERE key = 'NowLevel'"), 3, 0, kMeta},
        DamagedCase{"NullValue",
                    [](const std::string& p) {
                      std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER);";
                      for (const auto& [key, value] : SavedGame())
                        sql += "INSERT INTO prefs VALUES('" + key + "', " +
                               (key == "Attribute" ? std::string("NULL") : std::to_string(value)) + ");";
                      Exec(p, sql);
                    },
                    3, 0, kMeta},
        DamagedCase{"LevelBeyondTheWorld", Edited("UPDATE prefs SET value = 999 WHERE key = 'NowLevel'"), 3, 0, kMeta},
        DamagedCase{"NegativeMoney",
                    Edited("UPDATE prefs SET value = -500 WHERE key IN (' Money', 'WorldMoney', 'FightWorldMoney')"),
                    3,
                    3,
                    {{"SolveMaxWorldName", 3}, {"EquipmentGrade0", 2}, {"WorldMoney", -500}}},
        DamagedCase{"WorldThatDoesNotExist", Edited("UPDATE prefs SET value = 42 WHERE key = 'NowSelectWorld'"), 1, 0,
                    kMeta},
        DamagedCase{"SlotListShorterThanTheBoard",
                    Edited("UPDATE prefs SET value = 15 WHERE key = 'SlotValueListLength'"), 3, 0, kMeta},
        DamagedCase{"PropListLongerThanTheBar", Edited("UPDATE prefs SET value = 1000000 WHERE key = 'PropListLength'"),
                    3, 3, kMeta},
        DamagedCase{"HugeNumbers", Edited("UPDATE prefs SET value = 99999999999 WHERE key IN ('Attribute', ' Money')"),
                    3, 3, kMeta}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(UnwritableSaveAtStart, ThePlayerIsToldAndTheLineGoesOnceSavingWorksAgain) {
  TempDir dir;
  const std::string path = dir.File("save.sqlite3");
  WriteSave(path, kMeta);
  sqlite3* other = nullptr;
  sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  Started start(path);
  ASSERT_EQ(start.ToFirstChoice(), 1);
  EXPECT_EQ(start.banner->Shown().find("进度无法保存"), 0u) << start.banner->Shown();
  EXPECT_NE(start.banner->Shown().find("另一个程序"), std::string::npos) << start.banner->Shown();
  EXPECT_EQ(start.store->GetInt("WorldMoney"), 777);

  // Entering a world writes the store; it stays in memory while the other program holds the file.
  start.runner->Click("EnterButton");
  ASSERT_EQ(start.ToFirstChoice(), 3);
  // The select screen offers the highest world unlocked.
  EXPECT_EQ(start.store->GetInt(KeepFileMgr::NowSelectWorldName), 3);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  start.store->SetRetryInterval(std::chrono::milliseconds(0));
  start.runner->Step(2);
  EXPECT_EQ(start.store->WriteProblem(), Engine::SqliteKeyValueStore::Problem::None);
  EXPECT_EQ(start.banner->Shown(), "");
  start.runner.reset();
  start.game.reset();
  start.store.reset();
  auto reopened = Engine::SqliteKeyValueStore::Open(path);
  EXPECT_EQ(reopened->GetInt(KeepFileMgr::NowSelectWorldName), 3) << "the run written while held is in the file";
  EXPECT_EQ(reopened->GetInt("WorldMoney"), 777);
}

}  // namespace
