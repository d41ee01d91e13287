// The combatants in the real fight scene, driven through the move button: the board's attack slot
// (ring position 3 of the TypicalTurn world) starts the fighter's attack, and the enemy's round
// follows. Fixture buff and equipment records (CombatFixture.h) fix every parameter.
#include <gtest/gtest.h>

#include <map>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "tests/Script/Fight/CombatFixture.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::KeepFileMgr;
using Script::Buff::BuffType;
using Script::Equip::EquipmentType;

constexpr int AttackSlotDistance = 3;

// Stacks two record folders: TypicalTurn supplies the world, and the Combat folder the buffs and
// equipment. The helpers below go through enemy() without a null check, so call them only while an
// enemy stands.
class CombatFight : public FightFixture {
 protected:
  explicit CombatFight(std::map<EquipmentType, int> levels = {})
      : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/TypicalTurn"),
                             .equipmentLevels = std::move(levels)}) {}
  // The overlay has to be in place before the scene loads, or the scene would read other buff and
  // equipment records.
  void BeforeLoad() override { game().Assets().AddRecordOverlay(CombatTest::CombatData()); }

  Script::EnemyStatusBar& statusBar() { return *enemy()->enemyStatusBar; }
  int enemyHp() { return statusBar().blood->currentHp; }
  int count() { return statusBar().attackTimer->NowTime(); }
};

// One row of the table: what is equipped or active before the move, and the values expected after
// one full turn.
struct HitCase {
  const char* name;
  std::map<EquipmentType, int> equipment;  // saved level: 1 -> 0.5, 2 -> 0.3, 3 -> 1.5, 4 -> 0.1
  std::vector<BuffType> buffs;
  int hp, money, attribute, enemyAttack;  // after the turn; from 16 hp, 10 money, attribute 5, attack 6
};

// GoogleTest finds this by its name and prints the case name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class AttackSlotTurn : public CombatFight, public ::testing::WithParamInterface<HitCase> {
 protected:
  // Equipment levels are needed while the fixture is being built, so the parameter is read here;
  // GoogleTest sets it before it constructs the test. Buffs can wait for the test body.
  AttackSlotTurn() : CombatFight(GetParam().equipment) {}
};

TEST_P(AttackSlotTurn, TheHitWithItsModifiers) {
  const HitCase& c = GetParam();
  ASSERT_NE(enemy(), nullptr);
  ASSERT_EQ(enemyHp(), 16);
  for (BuffType b : c.buffs) buffBar()->AddBuff(static_cast<int>(b));
  PressMove(AttackSlotDistance);
  ASSERT_TRUE(RunTurn());
  ASSERT_EQ(rucksack()->NowPosition(), 3);
  EXPECT_EQ(enemyHp(), c.hp);
  EXPECT_EQ(player()->Money(), c.money);
  EXPECT_EQ(player()->Attribute(), c.attribute);
  EXPECT_EQ(statusBar().attack, c.enemyAttack);
  // The turn costs the enemy one count, from 5 to 4, so it does not strike and the attribute shows
  // only the effect of the player's own hit.
  EXPECT_EQ(count(), 4);
}

// The plain hit equals the attribute: 16 - 5 = 11 health, and the same 5 is earned, 10 + 5 = 15. A
// modifier's share is cut to a whole number before it is added or taken away: 5 * 0.5 = 2.5 gives
// 2, so the hit is 7 with the bonus and 3 with the reduction. At 1.5 the share is 7.5, cut to 7,
// and the attribute becomes 12. Enemy attack 6 loses 3 at 0.5, but at 0.1 the share 0.6 is cut to
// 0 and 6 stays.
INSTANTIATE_TEST_SUITE_P(
    Combat, AttackSlotTurn,
    ::testing::Values(
        HitCase{"plain", {}, {}, 11, 15, 5, 6},
        HitCase{"AddPlayerHurt equipment 0.5", {{EquipmentType::AddPlayerHurt, 1}}, {}, 9, 17, 5, 6},
        HitCase{"AddPlayerHurt buff 0.5", {}, {BuffType::AddPlayerHurt}, 9, 17, 5, 6},
        HitCase{"ReducePlayerHurt buff 0.5", {}, {BuffType::ReducePlayerHurt}, 13, 13, 5, 6},
        HitCase{"AddMoneyByAttack 0.5", {{EquipmentType::AddMoneyByAttack, 1}}, {}, 11, 17, 5, 6},
        HitCase{"AddPlayerAttributeByAttack 1.5", {{EquipmentType::AddPlayerAttributeByAttack, 3}}, {}, 11, 15, 12, 6},
        HitCase{"AddMoneyByMove at the stop 0.5", {{EquipmentType::AddMoneyByMove, 1}}, {}, 11, 17, 5, 6},
        HitCase{"ReduceEnemyAttack 0.5", {{EquipmentType::ReduceEnemyAttack, 1}}, {}, 11, 15, 5, 3},
        HitCase{
            "ReduceEnemyAttack 0.1 truncates to nothing", {{EquipmentType::ReduceEnemyAttack, 4}}, {}, 11, 15, 5, 6}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CombatFight, EnemyAttacksWhenItsCountRunsOut) {
  // Money 10, attribute 30. The hit is therefore 30, which the enemy survives only because its
  // health is raised to 100 next; from 16 it would die and never strike back.
  player()->SetStatus(10, 30);
  statusBar().blood->Init(100, 100);
  enemyBar()->AddEnemyAttackTime(-4);                              // count 1: this turn's round brings the attack
  // Its fixture parameter is 0, so it changes no money and only shows that a round takes one from
  // a buff's count, 3 to 2.
  buffBar()->AddBuff(static_cast<int>(BuffType::AddMoneyByMove));  // count 3
  PressMove(AttackSlotDistance);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(enemyHp(), 70);
  EXPECT_EQ(player()->Attribute(), 30 - 6);
  // After the strike the count starts again from its full 5.
  EXPECT_EQ(count(), 5);
  EXPECT_EQ(buffBar()->GetBuff(static_cast<int>(BuffType::AddMoneyByMove))->NowTime(), 2);
  EXPECT_EQ(enemy()->Object().WorldPosition(), enemy()->enemyIdlePosition);
  EXPECT_TRUE(statusBar().Object().ActiveSelf());
  EXPECT_FALSE(rucksack()->slotAnimating);
}

// The enemy is left with 11 health and strikes for 6, which would take the attribute from 5 to -1.
// It stays at 5, so the buff must still hold during the enemy's attack and go only when the round
// ends.
TEST_F(CombatFight, DefenseBuffTakesTheBlow) {
  enemyBar()->AddEnemyAttackTime(-4);
  buffBar()->AddBuff(static_cast<int>(BuffType::Defense));  // defaultTime 0: this round only
  PressMove(AttackSlotDistance);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(player()->Attribute(), 5);
  EXPECT_EQ(buffBar()->GetBuff(static_cast<int>(BuffType::Defense)), nullptr);
}

TEST_F(CombatFight, DefeatEndsTheRunAndTheReviveGoesOn) {
  // Defeat moves the run's money into the world's: 60 + 5 = 65, and the run's entry drops to 0.
  store().SetInt(KeepFileMgr::FightWorldMoneyName, 60);
  store().SetInt(KeepFileMgr::WorldMoneyName, 5);
  // Set to true first, so that finding it false later shows that the defeat cleared it.
  KeepFileMgr::Of(game()).IsReadFile = true;
  enemyBar()->AddEnemyAttackTime(-4);
  PressMove(AttackSlotDistance);
  ASSERT_TRUE(RunTurn());  // the enemy walks back and hands the controls over even so
  // The attribute may go below zero: 5 - 6 = -1 is kept as it is, not raised to 0.
  EXPECT_EQ(player()->Attribute(), 5 - 6);
  EXPECT_TRUE(Find("LosePanel")->ActiveSelf());
  EXPECT_FALSE(player()->fighter->ActiveSelf());
  EXPECT_FALSE(player()->playerAttribute->ActiveSelf());
  EXPECT_EQ(player()->optionsUIMgr->nowWorld, 1);
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::WorldMoneyName), 65);
  EXPECT_FALSE(KeepFileMgr::Of(game()).IsReadFile);

  player()->Revive();
  // Revive sets the attribute rather than adding to it; adding 3 to -1 would give 2.
  EXPECT_EQ(player()->Attribute(), 3);  // half the attack of 6
  EXPECT_TRUE(player()->fighter->ActiveSelf());
  // The enemy keeps the wound from before the defeat, 16 - 5 = 11.
  EXPECT_EQ(enemyHp(), 11);
}

TEST_F(CombatFight, KillingHitEarnsOnlyTheHealthLeft) {
  // A hit of 20 against 16 health: the money gained is 16, not 20.
  player()->SetStatus(10, 20);
  // Checked while the enemy lives, so the null result at the end means the bar was removed and not
  // that the name is wrong.
  ASSERT_NE(runner().Find("EnemyStatusBar"), nullptr);
  PressMove(AttackSlotDistance);
  // Waits for the death itself rather than the end of a turn, and reads nothing through the enemy
  // afterwards.
  ASSERT_TRUE(runner().RunUntil([this] { return enemyBar()->IsEnemyDie(); }, 10));
  EXPECT_EQ(player()->Money(), 10 + 16);
  EXPECT_EQ(runner().Find("EnemyStatusBar"), nullptr);
}

}  // namespace
