// The eight prop kinds on the real fight scene, each used by the player's tap: what it does,
// whether it ends the action in the enemy's round, and that it is used up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/FreeUpgradeSlotValue.h"
#include "Assets/Script/Fight/Prop/PropFactory.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TipUI.h"
#include "tests/Script/Fight/Prop/PropFixture.h"

namespace {

using Script::TurnPhase;

std::vector<int> Levels(Script::MoveTable::Rucksack& board) {
  std::vector<int> levels;
  for (auto* value : board.GetAllSlotValue()) levels.push_back(value->nowLevel);
  return levels;
}

using PropKinds = PropFight;

TEST(PropFactory, EveryKindHasAMaker) { EXPECT_EQ(Script::Prop::PropFactory::KindsMismatch(), ""); }

TEST_F(PropKinds, ActivateNowSlotValuePaysAMoneySlotAgain) {
  PressMove(2);  // AddMoney 0.5: 2 of the attribute 5
  ASSERT_TRUE(RunTurn());
  ASSERT_EQ(player()->Money(), 12);
  ASSERT_EQ(Count(), 4);
  runner().Click(Put(0, "ActivateNowSlotValue"));
  EXPECT_EQ(player()->Money(), 14);
  EXPECT_EQ(Count(), 3) << "the slot's own effect ended the action";
  EXPECT_EQ(Held()[0], 0);
  EXPECT_EQ(Steps(), 2u) << "the marker did not move";
  EXPECT_TRUE(MoveButtonShown());
}

TEST_F(PropKinds, AddBuffGivesTheBuffOfItsWholeParameterThenTheEnemysRound) {
  runner().Click(Put(0, "AddBuff", {2.9f}));
  EXPECT_NE(buffBar()->GetBuff(static_cast<int>(Script::Buff::BuffType::AddMoneyByMove)), nullptr);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Held()[0], 0);
  EXPECT_TRUE(MoveButtonShown());
}

TEST_F(PropKinds, AllSlotValueUpgradeRaisesOnlyTheUpgradableValues) {
  std::vector<int> expected = Levels(*rucksack());
  for (int p : {1, 5, 7}) expected[static_cast<size_t>(p)] += 2;
  runner().Click(Put(3, "AllSlotValueUpgrade", {2}));
  EXPECT_EQ(Levels(*rucksack()), expected);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Held()[3], 0);
}

class PropsOnABoardOfCommonValues : public PropFight {
 protected:
  PropsOnABoardOfCommonValues() : PropFight(Options{.recordOverlay = FightTestData("Script/Fight/Props")}) {}
};

TEST_F(PropsOnABoardOfCommonValues, AllSlotValueUpgradeStillEndsTheActionAndIsUsedUp) {
  std::vector<int> before = Levels(*rucksack());
  runner().Click(Put(0, "AllSlotValueUpgrade", {2}));
  EXPECT_EQ(Levels(*rucksack()), before);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Held()[0], 0);
  EXPECT_TRUE(MoveButtonShown());
}

struct DiceCase {
  const char* name;
  float distance;
  bool moveSlow;
  int landing;
  size_t steps;
};

class ConcreteDice : public PropFight, public testing::WithParamInterface<DiceCase> {};

// The board's own rules apply: the slowing buff makes any move one step forward.
TEST_P(ConcreteDice, MovesTheMarkerByTheBoardsRules) {
  if (GetParam().moveSlow) buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::MoveSlow));
  runner().Click(Put(0, "ConcreteDice", {GetParam().distance}));
  EXPECT_EQ(Held()[0], 0);
  EXPECT_TRUE(rucksack()->animating);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), GetParam().landing);
  EXPECT_EQ(Steps(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Distances, ConcreteDice,
                         testing::Values(DiceCase{"Four", 4, false, 4, 4},
                                         DiceCase{"TruncatedToTwo", 2.9f, false, 2, 2},
                                         DiceCase{"BackTwo", -2, false, 14, 2},
                                         DiceCase{"FourWhenSlowed", 4, true, 1, 1}),
                         [](const testing::TestParamInfo<DiceCase>& info) { return std::string(info.param.name); });

TEST_F(PropKinds, FreeUpgradeSlotValueUnderACommonValueOnlySaysSo) {
  Script::TipUI* tip = scene().FindComponent<Script::TipUI>();
  const std::string prop = Put(0, "FreeUpgradeSlotValue");
  runner().Click(prop);  // the marker stands on the Attack slot
  EXPECT_TRUE(tip->Object().ActiveInHierarchy());
  EXPECT_EQ(tip->hintText->text, Script::Prop::FreeUpgradeSlotValue::CannotUpgradeTip);
  EXPECT_EQ(Held()[0], 1) << "the prop stays";
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput) << "no turn passes";
  EXPECT_EQ(Count(), 5);

  // A long press shows the explanation and upgrades nothing, as for every prop.
  runner().Press(prop);
  runner().RunFor(0.7);
  EXPECT_TRUE(Explaining());
  runner().Release(prop);
  runner().Step();
  EXPECT_EQ(Held()[0], 1);
}

TEST_F(PropKinds, FreeUpgradeSlotValueUpgradesTheValueUnderTheMarkerByOne) {
  PressMove(1);  // Add
  ASSERT_TRUE(RunTurn());
  Script::MoveTable::SlotValue* add = rucksack()->GetNowSlotValue();
  ASSERT_EQ(add->slotType, Script::MoveTable::SlotValueType::CanUpgrade);
  runner().Click(Put(0, "FreeUpgradeSlotValue"));
  EXPECT_EQ(add->nowLevel, 1);
  EXPECT_EQ(Held()[0], 0);
  EXPECT_EQ(Count(), 3);

  // At its top level the value stays there, and the prop is used up all the same.
  add->Upgrade(add->PhotoCount() - 1 - add->nowLevel);
  const int top = add->nowLevel;
  runner().Click(Put(0, "FreeUpgradeSlotValue"));
  EXPECT_EQ(add->nowLevel, top);
  EXPECT_EQ(Held()[0], 0);
  EXPECT_EQ(Count(), 2);
}

TEST_F(PropKinds, PlayerAttackRunsTheAttackWhichEndsInTheEnemysRound) {
  runner().Click(Put(5, "PlayerAttack"));
  EXPECT_EQ(Held()[5], 0);
  EXPECT_TRUE(player()->animating);
  EXPECT_EQ(Count(), 5) << "the round comes when the fighter is back";
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(enemy()->enemyStatusBar->blood->currentHp, 11);
  EXPECT_EQ(player()->Money(), 15);
  EXPECT_EQ(Count(), 4);
}

struct ReduceCase {
  float share;
  int attack;
  int after;
};

class ReduceEnemyAttack : public PropFight, public testing::WithParamInterface<ReduceCase> {};

TEST_P(ReduceEnemyAttack, LowersTheAttackByItsTruncatedShare) {
  Status().SetAttack(GetParam().attack);
  runner().Click(Put(0, "ReduceEnemyAttack", {GetParam().share}));
  EXPECT_EQ(Status().attack, GetParam().after);
  EXPECT_EQ(Count(), 4);
  EXPECT_EQ(Held()[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, ReduceEnemyAttack,
                         testing::Values(ReduceCase{0.3f, 25, 18}, ReduceCase{0.5f, 1, 1}, ReduceCase{1, 6, 0}));

}  // namespace

namespace {

bool Shown(Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// A dice prop takes the marker off a slot whose panel is open: the panel goes with it, as it does
// for the move button, so no stale event panel lies over the next slot's upgrade panel.
TEST_F(PropKinds, DiceTakeTheOpenSlotPanelsAwayWithTheMarker) {
  runner().Click(Put(0, "ConcreteDice", {9}));  // onto the random event
  ASSERT_TRUE(RunTurn());
  ASSERT_EQ(rucksack()->NowPosition(), 9);
  ASSERT_TRUE(Shown(Find("Canvas/GameEventUI"))) << "the event slot explains its event";

  runner().Click(Put(1, "ConcreteDice", {-2}, 2));  // back onto the upgradable Multiplication
  EXPECT_FALSE(Shown(Find("Canvas/GameEventUI")));
  ASSERT_TRUE(RunTurn());
  ASSERT_EQ(rucksack()->NowPosition(), 7);
  EXPECT_FALSE(Shown(Find("Canvas/GameEventUI")));
  EXPECT_TRUE(Shown(Find("Canvas/UpgradeUI")) || Shown(Find("Canvas/MaxUI")));
}

}  // namespace
