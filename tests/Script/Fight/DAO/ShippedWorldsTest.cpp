// Every world the select screen can offer (1 to MaxWorld) starts a real fight from the shipped
// records: its board in layout order, its first enemy standing, a turn that comes back.
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "tests/Script/FightFixture.h"

namespace {

class ShippedWorld : public FightFixture, public testing::WithParamInterface<int> {
 protected:
  ShippedWorld() : FightFixture(Options{.world = GetParam()}) {}
};

TEST_P(ShippedWorld, StartsAFightThatPlays) {
  auto world = Script::DAO::Dao(game().Assets()).GetWorldData(GetParam());
  ASSERT_NE(world, nullptr) << "no record for world " << GetParam();
  std::vector<Script::MoveTable::SlotValue*> values = rucksack()->GetAllSlotValue();
  ASSERT_EQ(values.size(), 16u);
  for (size_t p = 0; p < values.size(); ++p) {
    ASSERT_NE(values[p], nullptr) << "ring position " << p;
    EXPECT_EQ(values[p]->id, world->slotValueIds[p]) << "ring position " << p;
  }
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->Object().name, world->enemyDatas[0]->enemyTemplate->name);
  ASSERT_TRUE(MoveButtonShown());
  // Every shipped layout has an attack four slots on: one turn hits the enemy and comes back.
  ASSERT_EQ(values[4]->id, 2);
  int health = enemy()->enemyStatusBar->blood->GetCurrentHp();
  PressMove(4);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(enemy()->enemyStatusBar->blood->GetCurrentHp(), health - player()->Attribute());
}

INSTANTIATE_TEST_SUITE_P(Worlds, ShippedWorld, testing::Range(1, Script::KeepFileMgr::MaxWorld + 1));

}  // namespace
