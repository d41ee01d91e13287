/*
 * Checks how saved equipment levels become the effects a fight looks up. Most cases build a combat
 * scene from pairs of list position and saved level, then ask its equipment bar for a kind and
 * read the parameter in force. Saved levels count from 1 and parameter entries from 0, so the two
 * differ by one throughout. The last case builds an equipment directly, without a scene.
 */
#include <gtest/gtest.h>

#include "tests/Script/Fight/CombatFixture.h"

namespace {

using CombatTest::CombatScene;
using Script::Equip::Equipment;
using Script::Equip::EquipmentType;

// Kept by hand: a kind missing here is skipped by the nothing-bought test without any failure.
constexpr EquipmentType AllKinds[] = {EquipmentType::AddMoneyByMove,
                                      EquipmentType::AddPlayerHurt,
                                      EquipmentType::ReduceEnemyHurt,
                                      EquipmentType::ReduceEnemyAttack,
                                      EquipmentType::AddPlayerAttributeByAttack,
                                      EquipmentType::AddMoneyByAttack,
                                      EquipmentType::AddMoneyByBeAttack};

TEST(EquipmentBarTest, NothingBoughtAnswersFalseEverywhere) {
  CombatScene f;
  for (EquipmentType kind : AllKinds) {
    // A non-null marker, never dereferenced, so the null check below proves that the failed lookup
    // itself cleared the pointer.
    Equipment* e = reinterpret_cast<Equipment*>(1);
    EXPECT_FALSE(f.equipmentBar->TryGetEquipment(kind, e)) << static_cast<int>(kind);
    EXPECT_EQ(e, nullptr);
  }
}

TEST(EquipmentBarTest, SavedLevelUsesTheEntryBelowIt) {
  const std::pair<int, float> cases[] = {{1, 0.5f}, {2, 0.3f}, {3, 1.5f}, {4, 0.1f}};
  for (auto [level, parameter] : cases) {
    SCOPED_TRACE(level);
    // Levels enter through the constructor, so each case needs its own scene. Saved level 3, for
    // example, gives NowLevel 2 and so the third entry, 1.5.
    CombatScene f(CombatTest::Levels{{static_cast<int>(EquipmentType::ReduceEnemyAttack), level}});
    Equipment* e = nullptr;
    ASSERT_TRUE(f.equipmentBar->TryGetEquipment(EquipmentType::ReduceEnemyAttack, e));
    EXPECT_EQ(e->NowLevel, level - 1);
    EXPECT_FLOAT_EQ(e->GetNowParameter(), parameter);
    EXPECT_FALSE(f.equipmentBar->TryGetEquipment(EquipmentType::AddMoneyByMove, e));
  }
}

TEST(EquipmentBarTest, KindIsThePositionInTheIdSortedList) {
  // Records with ids 30, 10, 20 (file order a, b, c); each record's list names its id.
  CombatScene f(CombatTest::Levels{{0, 1}, {1, 2}, {2, 3}}, true,
                std::string(RINGFIGHT_TEST_DATA) + "/Script/Fight/EquipOrder");
  Equipment* e = nullptr;
  ASSERT_TRUE(f.equipmentBar->TryGetEquipment(EquipmentType::AddMoneyByMove, e));
  EXPECT_FLOAT_EQ(e->GetNowParameter(), 0.1f);  // id 10, entry 0
  ASSERT_TRUE(f.equipmentBar->TryGetEquipment(EquipmentType::AddPlayerHurt, e));
  EXPECT_FLOAT_EQ(e->GetNowParameter(), 2.0f);  // id 20, entry 1
  ASSERT_TRUE(f.equipmentBar->TryGetEquipment(EquipmentType::ReduceEnemyHurt, e));
  EXPECT_FLOAT_EQ(e->GetNowParameter(), 30.0f);  // id 30, entry 2
  // Only three records: the save's later positions are not even read.
  EXPECT_FALSE(f.equipmentBar->TryGetEquipment(EquipmentType::ReduceEnemyAttack, e));
}

// Position 0 holds level 9, which still yields an equipment but with parameter 0; position 1 holds
// -2, which counts as not bought.
TEST(EquipmentBarTest, DamagedSavedLevelsGiveNothing) {
  CombatScene f(CombatTest::Levels{{0, 9}, {1, -2}});
  Equipment* e = nullptr;
  ASSERT_TRUE(f.equipmentBar->TryGetEquipment(EquipmentType::AddMoneyByMove, e));
  EXPECT_EQ(e->GetNowParameter(), 0.0f);  // beyond the list: logged, no effect
  EXPECT_FALSE(f.equipmentBar->TryGetEquipment(EquipmentType::AddPlayerHurt, e));
}

TEST(EquipmentTest, ParameterListIsSharedWithTheRecord) {
  auto list = std::make_shared<const std::vector<float>>(std::vector<float>{0.25f, 0.75f});
  Equipment e(2, list);
  // Compares addresses, not contents: a copy with equal values would fail.
  EXPECT_EQ(e.ParameterList.get(), list.get());
  EXPECT_FLOAT_EQ(e.GetNowParameter(), 0.75f);
}

}  // namespace
