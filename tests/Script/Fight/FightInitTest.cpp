// The fight set-up on the real fight scene: a fresh run and its first save, a resumed run, the
// records it will not resume from, and the fights that cannot start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/SavedRun.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::KeepFileMgr;
using Entries = std::map<std::string, int32_t, std::less<>>;

std::vector<int> Levels(Script::MoveTable::Rucksack& board) {
  std::vector<int> levels;
  for (auto* value : board.GetAllSlotValue()) levels.push_back(value->nowLevel);
  return levels;
}

TEST_F(FightFixture, AFreshRunFillsTheBoardInLayoutOrderAndMeetsTheFirstEnemy) {
  auto world = Script::DAO::Dao(game().Assets()).GetWorldData(1);
  ASSERT_NE(world, nullptr);
  std::vector<Script::MoveTable::SlotValue*> values = rucksack()->GetAllSlotValue();
  ASSERT_EQ(values.size(), 16u);
  for (size_t p = 0; p < values.size(); ++p) {
    ASSERT_NE(values[p], nullptr) << "ring position " << p;
    EXPECT_EQ(values[p]->id, world->slotValueIds[p]) << "ring position " << p;
    EXPECT_EQ(values[p]->nowLevel, 0) << "ring position " << p;
  }
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(player()->Attribute(), 5);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->Object().name, world->enemyDatas[0]->enemyTemplate->name);
  EXPECT_EQ(levelMgr()->NowLevel(), 0);
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_TRUE(Find("ActionPropBar")->ActiveSelf());
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
}

// The whole run record is in the store before the first move: a game closed now resumes here.
TEST_F(FightFixture, AFreshRunIsSavedBeforeItsFirstMove) {
  Entries expected{{"NowSelectWorld", 1}, {"NowLevel", 0},        {"Attribute", 5},      {" Money", 10},
                   {"EnemyAttack", 6},    {"FightWorldMoney", 0}, {"PropListLength", 6}, {"SlotValueListLength", 16}};
  for (int i = 0; i < 16; ++i) expected["SlotValueGrade" + std::to_string(i)] = 0;
  for (int i = 0; i < 6; ++i) expected["Prop" + std::to_string(i)] = 0;
  // Beside the run record the save keeps the run's own keys (its seed, where it stands): those
  // come under "Run.".
  Entries record;
  for (const auto& [key, value] : store().Entries())
    if (key.rfind("Run.", 0) != 0) record[key] = value;
  EXPECT_EQ(record, expected);
  EXPECT_TRUE(store().HasKey("Run.SeedLow"));
  EXPECT_EQ(game().FrameCount(), 1u);
}

class ResumedFight : public FightFixture {
 protected:
  ResumedFight() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/Levels")}) {}
  void BeforeLoad() override {
    SavedRun run{
        .level = 2, .money = 37, .attribute = 12, .props = {4, 0, 7, 0, 0, 0}, .enemyAttack = 8, .fightWorldMoney = 0};
    run.grades[1] = 3;  // the Add of world 1
    run.Write(game());
    KeepFileMgr::Of(game()).SetRunSeed(77);
  }
  Script::Prop::ActionPropBar* propBar() { return scene().FindComponent<Script::Prop::ActionPropBar>(); }
};

TEST_F(ResumedFight, PutsTheSavedRunBack) {
  EXPECT_EQ(player()->Money(), 37);
  EXPECT_EQ(player()->Attribute(), 12);
  EXPECT_EQ(player()->moneyText->text->text, "37");

  std::vector<int> levels(16, 0);
  levels[1] = 3;
  EXPECT_EQ(Levels(*rucksack()), levels);
  auto* add = dynamic_cast<Script::MoveTable::CanUpgradeSlotValue*>(rucksack()->GetAllSlotValue()[1]);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->GetNowParameter(), 16);
  EXPECT_EQ(add->GetNowMoney(), 30);

  EXPECT_EQ(propBar()->GetHavePropIds(), (std::vector<int>{4, 0, 7, 0, 0, 0}));

  auto world = Script::DAO::Dao(game().Assets()).GetWorldData(1);
  EXPECT_EQ(levelMgr()->NowLevel(), 2);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->Object().name, world->enemyDatas[2]->enemyTemplate->name);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 8) << "exactly the saved attack, not a grown one";
  EXPECT_EQ(enemy()->enemyStatusBar->blood->currentHp, 64);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 5);
  EXPECT_TRUE(MoveButtonShown());

  // Saved again at once, as it stands: the level, the fighter, the board, the props, the attack.
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowLevel), 2);
  EXPECT_EQ(store().GetInt(KeepFileMgr::MoneyName), 37);
  EXPECT_EQ(store().GetInt(KeepFileMgr::AttributeName), 12);
  EXPECT_EQ(KeepFileMgr::Of(game()).GetSlotValueGrade(), levels);
  EXPECT_EQ(KeepFileMgr::Of(game()).GetPropList(), (std::vector<int>{4, 0, 7, 0, 0, 0}));
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), 8);
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0) << "2 of 8 beaten is below the first tier";
}

// The next enemy grows from the saved attack itself: (8 + 8 / 5) x 1.05 = 9 for the goblin of
// level 3 (growing from the 9 the factory first made for the resumed enemy would give 10).
TEST_F(ResumedFight, TheNextEnemyGrowsFromTheSavedAttack) {
  player()->SetStatus(37, 100);
  PressMove(4);  // ring position 4: Attack
  ASSERT_TRUE(RunUntilReward());
  TakeReward();
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(levelMgr()->NowLevel(), 3);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 9);
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), 9);
}

// A saved enemy attack of 0 (none saved) leaves the attack the factory makes from the attribute.
// A run given a seed plays from it: the dice are seeded with it at the start, the save keeps it
// and the panels show its text.
class SeededFight : public FightFixture {
 protected:
  static constexpr uint64_t kGiven = 0x12'3456'789Aull;
  void BeforeLoad() override { KeepFileMgr::Of(game()).givenSeed = kGiven; }
};

TEST_F(SeededFight, PlaysFromTheSeedItWasGivenAndShowsIt) {
  EXPECT_EQ(game().Rand().State(), (Engine::RandomState{kGiven, 0}));
  EXPECT_EQ(KeepFileMgr::Of(game()).GetRunSeed(), kGiven);
  EXPECT_FALSE(KeepFileMgr::Of(game()).givenSeed);  // used up by this run
  runner().Click("SetupButton");
  runner().Step();
  auto* options = scene().FindComponent<Script::OptionsUIMgr>();
  ASSERT_NE(options, nullptr);
  const Engine::TextLabel* label = options->loseAndSetUpSeedText.Get();
  ASSERT_TRUE(label && label->Object().ActiveInHierarchy());
  EXPECT_EQ(label->text, "种子 " + Script::Run::RunSeed{kGiven}.Text());
}

// A run resumed from its record keeps its seed, and the level's dice start from it: a game closed
// and opened again meets the same dice at that level, never a new roll.
TEST_F(ResumedFight, KeepsTheRunsSeedAndStartsTheLevelsDiceFromIt) {
  EXPECT_EQ(KeepFileMgr::Of(game()).GetRunSeed(), 77u);
  EXPECT_EQ(game().Rand().State(), (Engine::RandomState{Script::Run::LevelSeed(Script::Run::RunSeed{77}, 2), 0}));
}

class ResumedWithoutAttack : public FightFixture {
 protected:
  void BeforeLoad() override { SavedRun{.level = 1, .attribute = 12, .enemyAttack = 0}.Write(game()); }
};

TEST_F(ResumedWithoutAttack, KeepsTheFactorysAttack) {
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 14);  // (12 + 12 / 5) x 1.0
}

// Damaged entries of a record that is otherwise whole: a slot level past a value's last level is
// its last level, a negative one is 0; props past the bar's six slots and props of no record are
// left out with a log line; the rest comes back.
class DamagedEntries : public FightFixture {
 protected:
  DamagedEntries() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/Levels")}) {}
  void BeforeLoad() override {
    SavedRun run{.level = 1, .money = 20, .attribute = 9, .props = {0, 4, 0, 99, 0, 0, 7, 4}};
    run.grades[1] = 9;   // the Add has five levels
    run.grades[7] = -3;  // a Multiplication
    run.Write(game());
  }
  LogCapture log;
};

TEST_F(DamagedEntries, AreReadAsTheNearestThingThatExists) {
  std::vector<int> levels(16, 0);
  levels[1] = 4;
  EXPECT_EQ(Levels(*rucksack()), levels);
  EXPECT_EQ(scene().FindComponent<Script::Prop::ActionPropBar>()->GetHavePropIds(),
            (std::vector<int>{0, 4, 0, 0, 0, 0}));
  EXPECT_TRUE(log.Has("position 6")) << "the prop past the bar is reported";
  EXPECT_TRUE(log.Has("position 7"));
  EXPECT_TRUE(log.Has("prop 99"));
  EXPECT_EQ(player()->Money(), 20);
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  EXPECT_EQ(KeepFileMgr::Of(game()).GetPropList(), (std::vector<int>{0, 4, 0, 0, 0, 0}));
}

// Records the set-up does not resume from: it logs, starts the world afresh and saves that.
struct NotARun {
  const char* name;
  void (*write)(Engine::Game& game);
};

class IncompleteRecord : public FightFixture, public testing::WithParamInterface<NotARun> {
 protected:
  void BeforeLoad() override { GetParam().write(game()); }
  LogCapture log;
};

TEST_P(IncompleteRecord, StartsTheWorldAfresh) {
  EXPECT_TRUE(log.Has("starts afresh")) << GetParam().name;
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(player()->Attribute(), 5);
  EXPECT_EQ(levelMgr()->NowLevel(), 0);
  EXPECT_EQ(Levels(*rucksack()), std::vector<int>(16, 0));
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 6);
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowLevel), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::MoneyName), 10);
  EXPECT_EQ(store().GetInt(KeepFileMgr::AttributeName), 5);
  EXPECT_EQ(KeepFileMgr::Of(game()).GetSlotValueGrade(), std::vector<int>(16, 0));
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Records, IncompleteRecord,
    testing::Values(
        // A fresh install closed on the loading screen: a world and nothing else.
        NotARun{"WorldOnly",
                [](Engine::Game& game) {
                  KeepFileMgr::Of(game).SetWorld(1);
                  KeepFileMgr::Of(game).IsReadFile = true;
                }},
        // A new run entered over the record of an earlier one, closed before its first save.
        NotARun{"NewRunOverAnOldRecord",
                [](Engine::Game& game) {
                  SavedRun{.world = 3, .level = 5, .money = 400, .attribute = 90, .enemyAttack = 50}.Write(game);
                  KeepFileMgr::Of(game).StartNewRun(1);
                  KeepFileMgr::Of(game).IsReadFile = true;
                }},
        NotARun{"LevelPastTheWorld",
                [](Engine::Game& game) { SavedRun{.level = 8, .money = 30, .attribute = 9}.Write(game); }},
        NotARun{"NegativeLevel",
                [](Engine::Game& game) { SavedRun{.level = -1, .money = 30, .attribute = 9}.Write(game); }},
        NotARun{"FifteenSlotLevels",
                [](Engine::Game& game) {
                  SavedRun{.level = 1, .money = 30, .attribute = 9, .grades = std::vector<int>(15, 1)}.Write(game);
                }}),
    [](const testing::TestParamInfo<NotARun>& info) { return std::string(info.param.name); });

// A fight that cannot start must not lock every later start into it: it is reported, the stored
// world is cleared, the run's world money is banked and the game goes back to the world select.
struct DeadFight {
  const char* name;
  int world;
  const char* overlay;  // under tests/data; empty for none
  const char* reported;
};

class CannotStart : public FightFixture, public testing::WithParamInterface<DeadFight> {
 protected:
  CannotStart()
      : FightFixture(Options{.recordOverlay = *GetParam().overlay ? FightTestData(GetParam().overlay) : "",
                             .world = GetParam().world}) {}
  void BeforeLoad() override {
    KeepFileMgr::Of(game()).IsReadFile = true;
    KeepFileMgr::Of(game()).SetFightWorldMoney(40);
  }
  LogCapture log;
};

TEST_P(CannotStart, GoesBackToTheWorldSelect) {
  runner().RunFor(1);
  ASSERT_EQ(log.Count("the fight cannot begin"), 1u);
  EXPECT_TRUE(log.Has(GetParam().reported));
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), 0);
  EXPECT_FALSE(KeepFileMgr::Of(game()).IsReadFile);
  EXPECT_EQ(store().GetInt(KeepFileMgr::WorldMoneyName), 40);
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fights, CannotStart,
    testing::Values(DeadFight{"UnknownWorld", 99, "", "world 99"}, DeadFight{"NoWorldStored", 0, "", "world 0"},
                    DeadFight{"SlotIdWithoutRecord", 1, "Script/Fight/MissingSlotRecord", "slotValueIds"}),
    [](const testing::TestParamInfo<DeadFight>& info) { return std::string(info.param.name); });

}  // namespace
