// ThreeRandomDice on the real fight scene: three moves, each only once the board is at rest after
// the last, each with a round more for the enemy; the turn stays with the prop between them, and
// the rolls end early when the enemy dies, the fighter is defeated or the prop is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ThreeRandomDice.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/Prop/PropFixture.h"

namespace {

using Script::TurnPhase;

class ThreeRandomDice : public PropFight {
 protected:
  // The dice in slot 2 and, beside it, a prop that must stay untouched.
  void SetUp() override {
    PropFight::SetUp();
    dice = Put(2, "ThreeRandomDice", {}, 10);
    other = Put(3, "AddBuff", {2}, 4);
  }
  Script::Prop::ThreeRandomDice* Dice() { return dynamic_cast<Script::Prop::ThreeRandomDice*>(bar()->GetProp(2)); }
  void Roll(std::vector<int> distances) {
    for (int d : distances) game().Rand().PushInt(d);
    runner().Click(dice);
  }
  bool UpgradePanelShown() { return upgradeUI()->Object().ActiveInHierarchy(); }

  std::string dice, other;
};

// Rolls of 1, 1 and 5 land on Add (1), AddMoney (2) and Multiplication (7).
TEST_F(ThreeRandomDice, MakesThreeMovesOneAfterTheOtherEachWithARoundMore) {
  Engine::Ref<Script::Prop::ThreeRandomDice> prop(Dice());
  Roll({1, 1, 5});
  ASSERT_TRUE(prop);
  EXPECT_TRUE(prop->IsRolling());
  EXPECT_EQ(Held()[2], 10) << "the prop stays in its slot while it rolls";

  struct Start {
    int from;
    int count;
  };
  std::vector<Start> starts{{0, 6}};  // the tap's frame started the first move
  bool wasMoving = true;
  int countAtRest = Count();
  while (prop && prop->IsRolling()) {
    const bool restBefore = !rucksack()->animating && !rucksack()->slotAnimating;
    const int from = rucksack()->NowPosition();
    if (restBefore) countAtRest = Count();
    runner().Step();
    ASSERT_LT(game().FrameCount(), 3000u) << "the rolls never ended";
    if (rucksack()->animating && !wasMoving) {
      EXPECT_TRUE(restBefore) << "a move began before the board was at rest";
      EXPECT_EQ(countAtRest, 5) << "the last move's round was over";
      starts.push_back({from, Count()});
    }
    wasMoving = rucksack()->animating;
    if (prop && prop->IsRolling()) {
      EXPECT_FALSE(MoveButtonShown()) << "frame " << game().FrameCount();
      EXPECT_FALSE(BarShown());
      EXPECT_EQ(Phase(), TurnPhase::Action);
      if (starts.size() < 3) {
        EXPECT_FALSE(UpgradePanelShown()) << "the slot panels wait for the last move";
      }
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1].from, 1);
  EXPECT_EQ(starts[2].from, 2);
  for (const Start& s : starts) EXPECT_EQ(s.count, 6) << "each move gives the enemy one round more";
  EXPECT_EQ(rucksack()->NowPosition(), 7);
  EXPECT_EQ(Steps(), 7u);
  EXPECT_EQ(Count(), 5) << "three rounds more, three rounds passed";
  EXPECT_FALSE(prop) << "destroyed at the end";
  EXPECT_EQ(Held()[2], 0);
  EXPECT_EQ(Held()[3], 4);
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_TRUE(UpgradePanelShown()) << "Multiplication's panel, once the rolls are over";
}

// Between the rolls no tap starts anything: the controls are hidden and the turn is the prop's.
TEST_F(ThreeRandomDice, TapsBetweenItsRollsAreIgnored) {
  LogCapture log;
  Roll({1, 1, 5});
  int tries = 0;
  auto rolling = [this] { return Dice() && Dice()->IsRolling(); };
  while (rolling()) {
    runner().Click(other);
    if (!rolling()) break;
    runner().Click("MoveTableButton");
    if (!rolling()) break;
    EXPECT_FALSE(enemyBar()->TryBeginPlayerAction("a test's tap"));
    ++tries;
    ASSERT_LT(tries, 1000);
  }
  EXPECT_EQ(log.Count("a test's tap refused"), static_cast<size_t>(tries));
  EXPECT_EQ(Held()[3], 4) << "the other prop was never used";
  EXPECT_EQ(Steps(), 7u) << "the move button started no move";
  EXPECT_TRUE(MoveButtonShown());
}

TEST_F(ThreeRandomDice, EndsWhenTheFirstRollKills) {
  enemy()->enemyStatusBar->blood->Init(1, 1);
  Engine::Ref<Script::Prop::ThreeRandomDice> prop(Dice());
  Roll({4, 1, 1});  // onto the Attack of position 4
  ASSERT_TRUE(runner().RunUntil([this] { return enemyBar()->IsEnemyDie(); }, 10));
  runner().Step();
  EXPECT_FALSE(prop) << "no roll is left to wait for";
  EXPECT_EQ(Held()[2], 0);
  ASSERT_TRUE(RunUntilReward());
  TakeReward(0);
  ASSERT_TRUE(RunTurn());
  runner().RunFor(3);
  EXPECT_EQ(rucksack()->NowPosition(), 4);
  EXPECT_EQ(Steps(), 4u) << "a single move";
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);
}

// Under the lose panel nothing rolls on (a kill there would save a run that has ended).
TEST_F(ThreeRandomDice, EndsAtADefeat) {
  Status().SetAttack(100);
  Status().attackTimer->AddTime(-5);  // the first roll's round brings the enemy over
  Engine::Ref<Script::Prop::ThreeRandomDice> prop(Dice());
  Roll({2, 4, 4});
  ASSERT_TRUE(runner().RunUntil([this] { return player()->Attribute() <= 0; }, 10));
  runner().Step();
  EXPECT_FALSE(prop);
  runner().RunFor(10);
  EXPECT_TRUE(Find("LosePanel")->ActiveSelf());
  EXPECT_EQ(Steps(), 2u) << "only the first move";
  EXPECT_FALSE(rucksack()->animating);
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput) << "the enemy walked back and the turn is free for a revive";
  EXPECT_EQ(Script::KeepFileMgr::Of(game()).GetWorldID(), 0);
}

// Cleared from its slot (a board event, a full bar taking a reward) while rolling or between two
// rolls: the turn and the controls come back, nothing rolls on.
TEST_F(ThreeRandomDice, ClearedWhileRollingGivesTheTurnBack) {
  LogCapture log;
  slot(3)->ClearProp();
  Roll({1});  // DestroyProp draws too: only what is drawn is scripted
  ASSERT_TRUE(rucksack()->animating);
  bar()->DestroyProp();  // the dice is the only prop
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);
  runner().RunFor(3);
  EXPECT_EQ(Steps(), 1u);

  bar()->SetProp(2, Record("ThreeRandomDice", {}, 10));
  dice = PropPath(2);
  Roll({1});
  ASSERT_TRUE(
      runner().RunUntil([this] { return Steps() == 2 && !rucksack()->animating && !rucksack()->slotAnimating; }, 10));
  ASSERT_FALSE(MoveButtonShown()) << "between two rolls";
  bar()->DestroyProp();
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);
  runner().RunFor(3);
  EXPECT_EQ(Steps(), 2u);
  PressMove(2);  // onto the Attack of position 4
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Steps(), 4u) << "the player plays on";
  EXPECT_EQ(log.At(Engine::LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
