// The turn's phase on the enemy bar: one action, one enemy's round; taps refused while either is
// under way; a held turn across several rounds; work that waits for the fighter's action.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/CombatFixture.h"

namespace Script {
inline void PrintTo(TurnPhase phase, std::ostream* os) { *os << TurnPhaseName(phase); }
}  // namespace Script

namespace {

using CombatTest::CombatScene;
using Script::TurnPhase;
using Change = std::pair<TurnPhase, TurnPhase>;

constexpr TurnPhase Input = TurnPhase::PlayerInput;
constexpr TurnPhase Action = TurnPhase::Action;
constexpr TurnPhase Round = TurnPhase::EnemyRound;

struct PhaseRecorder {
  std::vector<Change> changes;
  explicit PhaseRecorder(Script::EnemyBar& bar) {
    bar.onPhaseChanged.Add(&bar, [this](TurnPhase from, TurnPhase to) { changes.emplace_back(from, to); });
  }
};

TEST(TurnPhaseTest, TapsAreRefusedUntilTheEnemyIsBackAndItsRoundRunsOnce) {
  LogCapture log;
  CombatScene f;
  f.player->SetStatus(0, 50);
  f.Enemy(100, 10, 1);  // attacks in this round
  PhaseRecorder rec(*f.enemyBar);
  ASSERT_EQ(f.enemyBar->Phase(), Input);

  Script::PlayerAction tap = f.enemyBar->TryBeginPlayerAction("first tap");
  ASSERT_TRUE(tap);
  EXPECT_FALSE(f.enemyBar->TryBeginPlayerAction("second tap"));
  EXPECT_EQ(log.Count("second tap refused"), 1u);
  EXPECT_EQ(f.enemyBar->Phase(), Action);

  f.enemyBar->EnemyStartRound();  // the enemy walks over
  ASSERT_TRUE(f.enemyBar->GetEnemy()->IsAttacking());
  EXPECT_EQ(f.enemyBar->Phase(), Round);
  EXPECT_FALSE(f.enemyBar->TryBeginPlayerAction("tap during the attack"));
  EXPECT_EQ(log.Count("tap during the attack refused"), 1u);

  // The same action's round again: refused, the count is not taken down a second time.
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.Count(), 5);
  EXPECT_EQ(log.Count("EnemyStartRound refused"), 1u);

  f.RunEnemyAttack();
  EXPECT_EQ(f.player->Attribute(), 40) << "one hit";
  EXPECT_EQ(f.enemyBar->Phase(), Input);
  EXPECT_TRUE(f.moveButton->ActiveSelf());
  EXPECT_EQ(rec.changes, (std::vector<Change>{{Input, Action}, {Action, Round}, {Round, Input}}));
  EXPECT_TRUE(f.enemyBar->TryBeginPlayerAction("next turn"));
}

// The fighter's walk is an action too, even when ordered outside a tap; the turn comes back only
// after its enemy's round.
TEST(TurnPhaseTest, TheAttackWalkIsAnActionUntilItsRound) {
  LogCapture log;
  CombatScene f;
  f.Enemy(100, 10, 3);
  PhaseRecorder rec(*f.enemyBar);
  f.player->Attack();
  EXPECT_EQ(f.enemyBar->Phase(), Action);
  f.t.runner.RunFor(0.2);
  EXPECT_FALSE(f.enemyBar->TryBeginPlayerAction("tap during the walk"));
  f.PlayerAttack();
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.enemyBar->Phase(), Input);
  EXPECT_EQ(rec.changes, (std::vector<Change>{{Input, Action}, {Action, Round}, {Round, Input}}));
  EXPECT_EQ(log.Count("refused"), 1u);
}

TEST(TurnPhaseTest, AHeldTurnRefusesTapsBetweenItsRounds) {
  LogCapture log;
  CombatScene f;
  f.Enemy(100, 10, 5);
  Engine::SceneObject* holder = f.t.game.ActiveScene().CreateObject("Dice");
  PhaseRecorder rec(*f.enemyBar);

  Script::PlayerAction dice = f.enemyBar->TryBeginPlayerAction("Dice");
  ASSERT_TRUE(dice);
  f.enemyBar->HoldTurn(holder, "Dice");
  f.enemyBar->HideMoveTableButtonAndActionPropBar();
  f.enemyBar->EnemyStartRound();  // first roll's round: the controls show again...
  EXPECT_EQ(f.Count(), 4);
  EXPECT_TRUE(f.moveButton->ActiveSelf());
  EXPECT_EQ(f.enemyBar->Phase(), Action) << "...but the turn stays with the dice";
  EXPECT_FALSE(f.enemyBar->TryBeginPlayerAction("MoveTableButton"));
  EXPECT_EQ(log.Count("MoveTableButton refused: Dice holds the turn"), 1u);

  f.enemyBar->HideMoveTableButtonAndActionPropBar();  // second roll
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.Count(), 3);
  f.enemyBar->ReleaseTurn(holder);
  EXPECT_EQ(f.enemyBar->Phase(), Input);
  EXPECT_EQ(rec.changes,
            (std::vector<Change>{
                {Input, Action}, {Action, Round}, {Round, Action}, {Action, Round}, {Round, Action}, {Action, Input}}));

  // A holder that is destroyed lets go of the turn.
  Script::PlayerAction again = f.enemyBar->TryBeginPlayerAction("Dice");
  ASSERT_TRUE(again);
  f.enemyBar->HoldTurn(holder, "Dice");
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.enemyBar->Phase(), Action);
  holder->Destroy();
  EXPECT_EQ(f.enemyBar->Phase(), Input);
}

// The action as a value: one holder at a time, one round however often it is ended, and an
// action whose round has already come is over (dropping it says nothing and ends nothing).
TEST(TurnPhaseTest, AnActionEndsInOneRoundWhoeverHoldsIt) {
  LogCapture log;
  CombatScene f;
  f.Enemy(100, 10, 5);
  Script::PlayerAction tap = f.enemyBar->TryBeginPlayerAction("MoveTableButton");
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap.Name(), "MoveTableButton");
  Script::PlayerAction carried = std::move(tap);
  EXPECT_FALSE(tap);  // NOLINT: the moved-from value is empty on purpose
  tap.End();
  EXPECT_EQ(f.Count(), 5) << "the moved-from value ends nothing";
  carried.End();
  carried.End();
  EXPECT_EQ(f.Count(), 4);
  EXPECT_FALSE(carried);

  {
    Script::PlayerAction other = f.enemyBar->TryBeginPlayerAction("a prop");
    ASSERT_TRUE(other);
    f.enemyBar->EnemyStartRound();  // its round came another way
  }
  EXPECT_EQ(f.Count(), 3);
  EXPECT_EQ(log.Count("dropped"), 0u);

  {
    Script::PlayerAction dropped = f.enemyBar->TryBeginPlayerAction("a forgetful kind");
    Script::PlayerAction replaced = f.enemyBar->TryBeginPlayerAction("refused");
    EXPECT_FALSE(replaced);
  }
  EXPECT_EQ(log.Count("the action of a forgetful kind was dropped before it ended"), 1u);
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.enemyBar->Phase(), Input);
}

// The hold of the turn is the TurnHold's life: taps are refused while it lives, each of its
// rounds is an action it gives, and its end gives the turn back.
TEST(TurnPhaseTest, ATurnHoldLastsAsLongAsItsObject) {
  LogCapture log;
  CombatScene f;
  f.Enemy(100, 10, 5);
  PhaseRecorder rec(*f.enemyBar);
  {
    Script::PlayerAction first = f.enemyBar->TryBeginPlayerAction("Dice");
    Script::TurnHold hold = f.enemyBar->HoldTurn("Dice");
    ASSERT_TRUE(hold);
    EXPECT_FALSE(f.enemyBar->HoldTurn("another"));
    EXPECT_FALSE(hold.NextAction()) << "the first action has not had its round";
    first.End();
    EXPECT_EQ(f.enemyBar->Phase(), Action) << "the controls are back, the turn is the hold's";
    EXPECT_FALSE(f.enemyBar->TryBeginPlayerAction("MoveTableButton"));
    Script::PlayerAction second = hold.NextAction();
    ASSERT_TRUE(second);
    second.End();
    EXPECT_EQ(f.Count(), 3);
  }
  EXPECT_EQ(f.enemyBar->Phase(), Input);
  EXPECT_EQ(rec.changes,
            (std::vector<Change>{
                {Input, Action}, {Action, Round}, {Round, Action}, {Action, Round}, {Round, Action}, {Action, Input}}));
  EXPECT_EQ(log.Count("another cannot hold the turn: Dice holds it"), 1u);
  EXPECT_EQ(log.Count("dropped"), 0u);
}

TEST(TurnPhaseTest, AfterActionWaitsForTheActionsRound) {
  CombatScene f;
  f.Enemy(5, 10, 3);
  int ran = 0;
  f.enemyBar->AfterAction(nullptr, [&] { ++ran; });
  EXPECT_EQ(ran, 1) << "no action under way: at once";

  // A kill inside the fighter's hit: what waits runs when the walk back has ended the action,
  // not at the hit.
  f.player->SetStatus(0, 20);
  f.player->Attack();
  Engine::SceneObject* gone = f.t.game.ActiveScene().CreateObject("Gone");
  f.enemyBar->AfterAction(gone, [&] { ran += 100; });
  gone->Destroy();
  bool sawHitBeforeRound = false;
  f.enemyBar->AfterAction(nullptr, [&] {
    ++ran;
    sawHitBeforeRound = f.enemyBar->IsEnemyDie() && !f.player->animating;
  });
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return f.enemyBar->IsEnemyDie(); }, 5));
  EXPECT_EQ(ran, 1) << "the hit has killed, the fighter still walks";
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.player->animating; }, 5));
  EXPECT_EQ(ran, 2) << "once, and never for an owner that is gone";
  EXPECT_TRUE(sawHitBeforeRound);
  EXPECT_EQ(f.enemyBar->Phase(), Round) << "no enemy: the turn waits for the level flow";
}

}  // namespace
