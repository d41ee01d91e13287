/*
 * Pins down the save format by calling the KeepFileMgr functions and comparing the raw key-value
 * store behind them, so both the key texts and the stored numbers are checked. The functions take
 * no store argument, so each test needs a live game before its first call. Most tests compare
 * final contents through an in-memory store; the last one swaps in a store that logs writes,
 * because a map cannot show their order.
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

// Each test gets a fresh in-memory save, reached the way the game reaches it: Game::Current().
class KeepFileMgrTest : public testing::Test {
 protected:
  TestGame t;
  // Exposes the whole map, so an equality check on it also catches a stray key that no getter
  // would reveal.
  const Entries& Saved() const { return t.store.Entries(); }
};

// A changed key text would leave values saved under the old text unreachable, so the texts are
// spelled out here independently of the constants.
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
  // EXPECT_STREQ compares characters; EXPECT_EQ on two const char* would compare addresses.
  for (auto [field, text] : keys) EXPECT_STREQ(field, text);
  EXPECT_EQ(KeepFileMgr::MaxWorld, 8);

  // And the operations write under exactly those texts.
  KeepFileMgr::SetNowMaxWorld(3);
  KeepFileMgr::SetWorld(2);
  KeepFileMgr::SetLevel(5);
  KeepFileMgr::SetMoney(40);
  KeepFileMgr::SetFightWorldMoney(60);
  KeepFileMgr::SetWorldMoney(70);
  KeepFileMgr::SetAttribute(9);
  KeepFileMgr::SetEquipmentGrade(4, 6);  // level 4 at position 6
  KeepFileMgr::SetEnemyAttack(12);
  // Exact equality: one entry per call above and nothing else, with the equipment position
  // appended to its key.
  EXPECT_EQ(Saved(), (Entries{{"SolveMaxWorldName", 3},
                              {"NowSelectWorld", 2},
                              {"NowLevel", 5},
                              {" Money", 40},
                              {"FightWorldMoney", 60},
                              {"WorldMoney", 70},
                              {"Attribute", 9},
                              {"EquipmentGrade6", 4},
                              {"EnemyAttack", 12}}));
  EXPECT_EQ(KeepFileMgr::GetNowMaxWorld(), 3);
  EXPECT_EQ(KeepFileMgr::GetWorldID(), 2);
  EXPECT_EQ(KeepFileMgr::GetLevel(), 5);
  EXPECT_EQ(KeepFileMgr::GetMoney(), 40);
  EXPECT_EQ(KeepFileMgr::GetFightWorldMoney(), 60);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 70);
  EXPECT_EQ(KeepFileMgr::GetAttribute(), 9);
  // The argument is a count, not a position: 7 reads positions 0 to 6, and those never written
  // read as 0. A count of 6 would miss the level saved at position 6.
  EXPECT_EQ(KeepFileMgr::GetEquipmentGrade(7), (std::vector<int>{0, 0, 0, 0, 0, 0, 4}));
  EXPECT_EQ(KeepFileMgr::GetEnemyAttack(), 12);
}

TEST_F(KeepFileMgrTest, FreshInstallReadsAllZeroAndWritesNothing) {
  EXPECT_EQ(KeepFileMgr::GetNowMaxWorld(), 0);
  EXPECT_EQ(KeepFileMgr::GetWorldID(), 0);
  EXPECT_EQ(KeepFileMgr::GetLevel(), 0);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 0);
  EXPECT_EQ(KeepFileMgr::GetFightWorldMoney(), 0);
  EXPECT_EQ(KeepFileMgr::GetMoney(), 0);
  EXPECT_EQ(KeepFileMgr::GetAttribute(), 0);
  EXPECT_EQ(KeepFileMgr::GetEnemyAttack(), 0);
  EXPECT_EQ(KeepFileMgr::GetEquipmentGrade(7), std::vector<int>(7, 0));
  EXPECT_TRUE(KeepFileMgr::GetSlotValueGrade().empty());
  EXPECT_TRUE(KeepFileMgr::GetPropList().empty());
  // Reading must not store defaults: after every getter above, the save still has no keys.
  EXPECT_TRUE(Saved().empty());
}

TEST_F(KeepFileMgrTest, SixteenSlotLevelsAreSeventeenKeys) {
  std::vector<int> levels;
  for (int i = 0; i < 16; ++i) levels.push_back(i % 5);
  KeepFileMgr::SetSlotValueGrade(levels);
  Entries expected{{"SlotValueListLength", 16}};
  // The levels repeat 0 to 4, so slots 0, 5, 10 and 15 hold 0 and must still get a key of their
  // own.
  for (int i = 0; i < 16; ++i) expected["SlotValueGrade" + std::to_string(i)] = i % 5;
  EXPECT_EQ(Saved(), expected);
  EXPECT_EQ(KeepFileMgr::GetSlotValueGrade(), levels);
}

TEST_F(KeepFileMgrTest, PropListRoundTrips) {
  KeepFileMgr::SetPropList({5, 0, 12});
  EXPECT_EQ(Saved(), (Entries{{"PropListLength", 3}, {"Prop0", 5}, {"Prop1", 0}, {"Prop2", 12}}));
  EXPECT_EQ(KeepFileMgr::GetPropList(), (std::vector<int>{5, 0, 12}));
}

TEST_F(KeepFileMgrTest, ShorterListLeavesOldKeysButReadsItsLength) {
  KeepFileMgr::SetPropList({1, 2, 3, 4});
  // Rewrites the length to 2 and elements 0 and 1 only; the old 3 and 4 stay stored but lie past
  // the length, so they are not read.
  KeepFileMgr::SetPropList({7, 8});
  EXPECT_EQ(KeepFileMgr::GetPropList(), (std::vector<int>{7, 8}));
  EXPECT_EQ(Saved().at("Prop2"), 3);
  EXPECT_EQ(Saved().at("Prop3"), 4);
}

TEST_F(KeepFileMgrTest, AddWorldMoneyBanksOnlyPositiveAmounts) {
  // Each case starts with 300 banked and 120 in the run. Adding 0 or -5 must also leave the run's
  // 120 alone; adding 120 gives 420 and empties the run.
  const struct { int add, bankAfter, fightAfter; } cases[] = {{0, 300, 120}, {-5, 300, 120}, {120, 420, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.add);
    KeepFileMgr::SetWorldMoney(300);
    KeepFileMgr::SetFightWorldMoney(120);
    KeepFileMgr::AddWorldMoney(c.add);
    EXPECT_EQ(KeepFileMgr::GetWorldMoney(), c.bankAfter);
    EXPECT_EQ(KeepFileMgr::GetFightWorldMoney(), c.fightAfter);
  }
  // Banking what the run holds twice in a row banks it once.
  KeepFileMgr::SetWorldMoney(300);
  KeepFileMgr::SetFightWorldMoney(120);
  KeepFileMgr::AddWorldMoney(KeepFileMgr::GetFightWorldMoney());
  // The argument is read again after the first call emptied the run, so this passes 0 and is
  // ignored: 420, not 540.
  KeepFileMgr::AddWorldMoney(KeepFileMgr::GetFightWorldMoney());
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 420);
}

TEST_F(KeepFileMgrTest, ReduceWorldMoneyTakesOnlyNegativeAmounts) {
  KeepFileMgr::SetWorldMoney(420);
  // The amount is a signed change added to the bank: 420 + (-50) = 370. A positive amount is
  // ignored, not subtracted.
  KeepFileMgr::ReduceWorldMoney(-50);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 370);
  KeepFileMgr::ReduceWorldMoney(50);
  KeepFileMgr::ReduceWorldMoney(0);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 370);
  // No lower bound: the upgrade screen checks the bank first.
  KeepFileMgr::ReduceWorldMoney(-400);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), -30);
}

TEST_F(KeepFileMgrTest, MoneyKeyHasItsLeadingBlank) {
  // Without the leading blank this is a different key, so neither GetMoney nor SetMoney touches
  // the 77.
  t.store.SetInt("Money", 77);
  EXPECT_EQ(KeepFileMgr::GetMoney(), 0);
  KeepFileMgr::SetMoney(5);
  EXPECT_EQ(t.store.GetInt(" Money"), 5);
  EXPECT_EQ(t.store.GetInt("Money"), 77);
}

TEST_F(KeepFileMgrTest, DamagedListLengthReadsAsEmpty) {
  t.store.SetInt("PropListLength", -3);
  // A huge length must be rejected as a negative one is, before it drives a two-billion-element
  // read.
  t.store.SetInt("SlotValueListLength", 2000000000);
  EXPECT_TRUE(KeepFileMgr::GetPropList().empty());
  EXPECT_TRUE(KeepFileMgr::GetSlotValueGrade().empty());
}

TEST_F(KeepFileMgrTest, BankSumsSaturateInsteadOfWrapping) {
  KeepFileMgr::SetWorldMoney(2147483000);
  // The true sum, 2147484000, is 353 above the int32 maximum, so the bank stops at that maximum.
  KeepFileMgr::AddWorldMoney(1000);
  EXPECT_EQ(KeepFileMgr::GetWorldMoney(), 2147483647);
}

// A store that keeps every write in the order it came.
class RecordingStore final : public Engine::KeyValueStore {
 public:
  int32_t GetInt(std::string_view key) const override { return memory.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override {
    // Copies the key, since a string_view may not outlive the call.
    writes.emplace_back(std::string(key), value);
    memory.SetInt(key, value);
  }
  bool HasKey(std::string_view key) const override { return memory.HasKey(key); }

  Engine::MemoryKeyValueStore memory;
  std::vector<std::pair<std::string, int32_t>> writes;
};

TEST(KeepFileMgrWriteOrderTest, LengthFirstThenElementsUpwardAndTheRunEmptiedBeforeTheBank) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  RecordingStore store;
  Engine::HeadlessMedia media;
  // Declared last, so it is destroyed before the objects it was built from.
  Engine::Game game{assets, store, media};
  using Writes = std::vector<std::pair<std::string, int32_t>>;

  KeepFileMgr::SetSlotValueGrade({4, 5, 6});
  KeepFileMgr::SetPropList({7, 0});
  KeepFileMgr::SetEquipmentGrade(2, 5);
  EXPECT_EQ(store.writes, (Writes{{"SlotValueListLength", 3},
                                  {"SlotValueGrade0", 4},
                                  {"SlotValueGrade1", 5},
                                  {"SlotValueGrade2", 6},
                                  {"PropListLength", 2},
                                  {"Prop0", 7},
                                  {"Prop1", 0},
                                  {"EquipmentGrade5", 2}}));

  // Seeds the bank through the inner store, so this write is not logged.
  store.memory.SetInt("WorldMoney", 300);
  store.writes.clear();
  KeepFileMgr::AddWorldMoney(120);
  KeepFileMgr::ReduceWorldMoney(-20);
  // With the run zeroed first, a stop between the two writes cannot leave the same money both
  // banked and still in the run.
  EXPECT_EQ(store.writes, (Writes{{"FightWorldMoney", 0}, {"WorldMoney", 420}, {"WorldMoney", 400}}));
}

}  // namespace
