/*
 * Pins down how KeepFileMgr lays a game's progress out in a key-value store: the exact key texts,
 * what absent or damaged entries read as, and the arithmetic on the two money pots. Fixture tests
 * go in through the setters of KeepFileMgr::Of(t.game), then check both the raw entries from
 * Saved() and what the getters read back. One test uses the class-wide forms instead, whose target
 * depends on which game was made last. A map of entries cannot show the order of writes, so the
 * last test runs its own game over a store that logs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::KeepFileMgr;
using Entries = std::map<std::string, int32_t, std::less<>>;

// Each test gets a fresh in-memory save, reached the way the game reaches it: KeepFileMgr::Of(game).
class KeepFileMgrTest : public testing::Test {
 protected:
  TestGame t;
  const Entries& Saved() const { return t.store.Entries(); }
};

// KeepFileMgr has no instances: its class-wide forms speak for the newest game, the hand-over
// flag included, and a game made later takes them over without touching the first one's save.
TEST_F(KeepFileMgrTest, TheClassWideFormsSpeakForTheNewestGame) {
  KeepFileMgr::SetWorld(3);
  KeepFileMgr::IsReadFile = true;
  // at() throws on a missing key, so a write that went to another store fails here instead of
  // reading as 0.
  EXPECT_EQ(Saved().at(KeepFileMgr::NowSelectWorldName), 3);
  EXPECT_TRUE(KeepFileMgr::Of(t.game).IsReadFile);
  EXPECT_EQ(KeepFileMgr::GetWorldID(), 3);
  {
    TestGame later;
    // The newer game's store is still empty, so the same class-wide call that gave 3 above now
    // gives 0.
    EXPECT_EQ(KeepFileMgr::GetWorldID(), 0);
    EXPECT_FALSE(KeepFileMgr::IsReadFile);
    KeepFileMgr::SetWorld(7);
    EXPECT_EQ(later.store.Entries().at(KeepFileMgr::NowSelectWorldName), 7);
  }
  // Still 3, not 7: the class-wide write inside the block reached only the inner game's store.
  EXPECT_EQ(Saved().at(KeepFileMgr::NowSelectWorldName), 3);
  KeepFileMgr::Of(t.game).IsReadFile = false;
}

TEST_F(KeepFileMgrTest, KeyTextsAreTheSaveFormat) {
  const std::pair<const char*, const char*> keys[] = {
      {KeepFileMgr::SolveMaxWorldName, "SolveMaxWorldName"},
      {KeepFileMgr::NowSelectWorldName, "NowSelectWorld"},
      {KeepFileMgr::NowLevel, "NowLevel"},
      {KeepFileMgr::SlotValueListLength, "SlotValueListLength"},
      {KeepFileMgr::SlotValueGrade, "SlotValueGrade"},
      {KeepFileMgr::MoneyName, " Money"},
      {KeepFileMgr::FightWorldMoneyName, "FightWorldMoney"},
      {KeepFileMgr::WorldMoneyName, "WorldMoney"},
      {KeepFileMgr::AttributeName, "Attribute"},
      {KeepFileMgr::PropName, "Prop"},
      {KeepFileMgr::PropListLength, "PropListLength"},
      {KeepFileMgr::EquipmentGradeName, "EquipmentGrade"},
      {KeepFileMgr::EnemyAttackName, "EnemyAttack"},
  };
  // Compares characters, not pointers. The texts are spelled out in the table so that changing a
  // constant fails here; existing saves would no longer be found under a changed key.
  for (auto [field, text] : keys) EXPECT_STREQ(field, text);
  EXPECT_EQ(KeepFileMgr::MaxWorld, 8);

  // And the operations write under exactly those texts.
  KeepFileMgr::Of(t.game).SetNowMaxWorld(3);
  // Each setter gets a different number, so two operations that swapped their keys would show up
  // in the comparison below.
  KeepFileMgr::Of(t.game).SetWorld(2);
  KeepFileMgr::Of(t.game).SetLevel(5);
  KeepFileMgr::Of(t.game).SetMoney(40);
  KeepFileMgr::Of(t.game).SetFightWorldMoney(60);
  KeepFileMgr::Of(t.game).SetWorldMoney(70);
  KeepFileMgr::Of(t.game).SetAttribute(9);
  KeepFileMgr::Of(t.game).SetEquipmentGrade(4, 6);  // level 4 at position 6
  KeepFileMgr::Of(t.game).SetEnemyAttack(12);
  // Compares the whole map, so an extra key fails too: nine setters leave nine entries. The
  // equipment grade adds no length key, only the position appended to its name.
  EXPECT_EQ(Saved(), (Entries{{"SolveMaxWorldName", 3},
                              {"NowSelectWorld", 2},
                              {"NowLevel", 5},
                              {" Money", 40},
                              {"FightWorldMoney", 60},
                              {"WorldMoney", 70},
                              {"Attribute", 9},
                              {"EquipmentGrade6", 4},
                              {"EnemyAttack", 12}}));
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetNowMaxWorld(), 3);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 2);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetLevel(), 5);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetMoney(), 40);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetFightWorldMoney(), 60);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 70);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetAttribute(), 9);
  // With no length stored, the caller says how many positions to read. Asking for 7 covers
  // positions 0 to 6; only 6 was written, and the gaps read as 0.
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetEquipmentGrade(7), (std::vector<int>{0, 0, 0, 0, 0, 0, 4}));
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetEnemyAttack(), 12);
}

TEST_F(KeepFileMgrTest, FreshInstallReadsAllZeroAndWritesNothing) {
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetNowMaxWorld(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetLevel(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetFightWorldMoney(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetMoney(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetAttribute(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetEnemyAttack(), 0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetEquipmentGrade(7), std::vector<int>(7, 0));
  EXPECT_TRUE(KeepFileMgr::Of(t.game).GetSlotValueGrade().empty());
  EXPECT_TRUE(KeepFileMgr::Of(t.game).GetPropList().empty());
  // Must come after all the getters: it shows that reading an absent key does not create it.
  EXPECT_TRUE(Saved().empty());
}

TEST_F(KeepFileMgrTest, SixteenSlotLevelsAreSeventeenKeys) {
  std::vector<int> levels;
  for (int i = 0; i < 16; ++i) levels.push_back(i % 5);
  KeepFileMgr::Of(t.game).SetSlotValueGrade(levels);
  Entries expected{{"SlotValueListLength", 16}};
  // i % 5 gives level 0 to slots 0, 5, 10 and 15, and those keys are expected as well: a zero is
  // written, not skipped.
  for (int i = 0; i < 16; ++i) expected["SlotValueGrade" + std::to_string(i)] = i % 5;
  EXPECT_EQ(Saved(), expected);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetSlotValueGrade(), levels);
}

TEST_F(KeepFileMgrTest, PropListRoundTrips) {
  KeepFileMgr::Of(t.game).SetPropList({5, 0, 12});
  // The 0 in the middle is an ordinary element, stored under its own key, and does not end the
  // list.
  EXPECT_EQ(Saved(), (Entries{{"PropListLength", 3}, {"Prop0", 5}, {"Prop1", 0}, {"Prop2", 12}}));
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetPropList(), (std::vector<int>{5, 0, 12}));
}

TEST_F(KeepFileMgrTest, ShorterListLeavesOldKeysButReadsItsLength) {
  KeepFileMgr::Of(t.game).SetPropList({1, 2, 3, 4});
  KeepFileMgr::Of(t.game).SetPropList({7, 8});
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetPropList(), (std::vector<int>{7, 8}));
  // The second call rewrote the length and Prop0 and Prop1 only. The stored length decides where a
  // list ends, so a reader that went on while keys exist would return 7, 8, 3, 4.
  EXPECT_EQ(Saved().at("Prop2"), 3);
  EXPECT_EQ(Saved().at("Prop3"), 4);
}

TEST_F(KeepFileMgrTest, AddWorldMoneyBanksOnlyPositiveAmounts) {
  // Only a positive amount moves anything: 120 takes the bank from 300 to 420 and empties the
  // run's money, while 0 and -5 leave both as they were.
  const struct { int add, bankAfter, fightAfter; } cases[] = {{0, 300, 120}, {-5, 300, 120}, {120, 420, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.add);
    // All cases share one save, so both amounts are set again before each.
    KeepFileMgr::Of(t.game).SetWorldMoney(300);
    KeepFileMgr::Of(t.game).SetFightWorldMoney(120);
    KeepFileMgr::Of(t.game).AddWorldMoney(c.add);
    EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), c.bankAfter);
    EXPECT_EQ(KeepFileMgr::Of(t.game).GetFightWorldMoney(), c.fightAfter);
  }
  // Banking what the run holds twice in a row banks it once.
  KeepFileMgr::Of(t.game).SetWorldMoney(300);
  KeepFileMgr::Of(t.game).SetFightWorldMoney(120);
  KeepFileMgr::Of(t.game).AddWorldMoney(KeepFileMgr::Of(t.game).GetFightWorldMoney());
  // The first call left the run's money at 0, so this one passes 0 and the bank stays at 420.
  KeepFileMgr::Of(t.game).AddWorldMoney(KeepFileMgr::Of(t.game).GetFightWorldMoney());
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 420);
}

TEST_F(KeepFileMgrTest, ReduceWorldMoneyTakesOnlyNegativeAmounts) {
  KeepFileMgr::Of(t.game).SetWorldMoney(420);
  // The amount carries its own sign and is added: 420 + (-50) = 370.
  KeepFileMgr::Of(t.game).ReduceWorldMoney(-50);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 370);
  KeepFileMgr::Of(t.game).ReduceWorldMoney(50);
  KeepFileMgr::Of(t.game).ReduceWorldMoney(0);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 370);
  // No lower bound: the upgrade screen checks the bank first.
  KeepFileMgr::Of(t.game).ReduceWorldMoney(-400);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), -30);
}

TEST_F(KeepFileMgrTest, MoneyKeyHasItsLeadingBlank) {
  // A decoy under the key without the blank: the getter must not see it and the setter must not
  // overwrite it.
  t.store.SetInt("Money", 77);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetMoney(), 0);
  KeepFileMgr::Of(t.game).SetMoney(5);
  EXPECT_EQ(t.store.GetInt(" Money"), 5);
  EXPECT_EQ(t.store.GetInt("Money"), 77);
}

TEST_F(KeepFileMgrTest, DamagedListLengthReadsAsEmpty) {
  t.store.SetInt("PropListLength", -3);
  // Fits an int32_t, yet a reader that believed it would try to build a list of two billion
  // elements.
  t.store.SetInt("SlotValueListLength", 2000000000);
  EXPECT_TRUE(KeepFileMgr::Of(t.game).GetPropList().empty());
  EXPECT_TRUE(KeepFileMgr::Of(t.game).GetSlotValueGrade().empty());
}

TEST_F(KeepFileMgrTest, BankSumsSaturateInsteadOfWrapping) {
  KeepFileMgr::Of(t.game).SetWorldMoney(2147483000);
  // The true sum, 2147484000, is 353 above the largest int32_t, so the bank stops at that limit
  // instead of turning negative.
  KeepFileMgr::Of(t.game).AddWorldMoney(1000);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 2147483647);
}

// A store that keeps every write in the order it came.
class RecordingStore final : public Engine::KeyValueStore {
 public:
  int32_t GetInt(std::string_view key) const override { return memory.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override {
    // Copies the key, since a string_view does not own its characters and the log outlives the
    // call.
    writes.emplace_back(std::string(key), value);
    memory.SetInt(key, value);
  }
  bool HasKey(std::string_view key) const override { return memory.HasKey(key); }

  // Public so that a test can plant values without adding to the log.
  Engine::MemoryKeyValueStore memory;
  std::vector<std::pair<std::string, int32_t>> writes;
};

TEST(KeepFileMgrWriteOrderTest, LengthFirstThenElementsUpwardAndTheRunEmptiedBeforeTheBank) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  RecordingStore store;
  Engine::HeadlessMedia media;
  // Declared after the objects it is built from, so it is destroyed before them.
  Engine::Game game{assets, store, media};
  using Writes = std::vector<std::pair<std::string, int32_t>>;

  KeepFileMgr::Of(game).SetSlotValueGrade({4, 5, 6});
  KeepFileMgr::Of(game).SetPropList({7, 0});
  KeepFileMgr::Of(game).SetEquipmentGrade(2, 5);
  EXPECT_EQ(store.writes, (Writes{{"SlotValueListLength", 3},
                                  {"SlotValueGrade0", 4},
                                  {"SlotValueGrade1", 5},
                                  {"SlotValueGrade2", 6},
                                  {"PropListLength", 2},
                                  {"Prop0", 7},
                                  {"Prop1", 0},
                                  {"EquipmentGrade5", 2}}));

  // Goes straight to the inner memory, so this starting balance is not logged.
  store.memory.SetInt("WorldMoney", 300);
  store.writes.clear();
  KeepFileMgr::Of(game).AddWorldMoney(120);
  KeepFileMgr::Of(game).ReduceWorldMoney(-20);
  // The run's money is zeroed before the bank grows from 300 to 420. Stopping between the two
  // writes could lose the coins but never bank them twice. The reduction then writes the bank
  // alone: 420 - 20 = 400.
  EXPECT_EQ(store.writes, (Writes{{"FightWorldMoney", 0}, {"WorldMoney", 420}, {"WorldMoney", 400}}));
}

}  // namespace
