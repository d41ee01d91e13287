// Where the turn stands, with no scene: one action at a time, one round per action, a held turn
// between its rounds, and each change of phase announced once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Enemy/TurnState.h"

namespace {

using Script::TurnPhase;
using Script::TurnState;
using Change = std::pair<TurnPhase, TurnPhase>;

constexpr TurnPhase Input = TurnPhase::PlayerInput;
constexpr TurnPhase Action = TurnPhase::Action;
constexpr TurnPhase Round = TurnPhase::EnemyRound;

TEST(TurnStateTest, OneActionOneRoundAndAHeldTurnBetweenItsRounds) {
  TurnState turn;
  std::vector<Change> changes;
  // The recorder is set before the first Begin, so the list compared at the end holds each
  // announced change from the very first one.
  turn.onChanged = [&](TurnPhase from, TurnPhase to) { changes.emplace_back(from, to); };
  std::string why;

  // Begin hands out a nonzero number for the action; 0 means refused, with the reason left in
  // `why`.
  unsigned first = turn.Begin(why);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(turn.Begin(why), 0u);
  EXPECT_EQ(why, "an action is under way");
  EXPECT_TRUE(turn.Open(first));
  EXPECT_TRUE(turn.StartRound());
  EXPECT_FALSE(turn.Open(first)) << "its round has come";
  EXPECT_FALSE(turn.StartRound()) << "a second round of the same action is refused";
  // Nobody holds the turn here, so giving it back leads from Round to Input.
  turn.GiveBack();

  // The token stands in for the holder's life, so a holder can come and go without a scene object.
  auto dice = std::make_shared<Engine::LifeToken>();
  unsigned roll = turn.Begin(why);
  ASSERT_TRUE(turn.Hold(dice, "Dice", why));
  EXPECT_FALSE(turn.Hold(std::make_shared<Engine::LifeToken>(), "another", why));
  EXPECT_EQ(why, "Dice holds it");
  EXPECT_EQ(turn.BeginHeld(dice), 0u) << "the first roll has not had its round";
  turn.StartRound();
  // The same call as after the first action, but with a live holder it leads from Round to Action
  // instead of Input.
  turn.GiveBack();
  EXPECT_EQ(turn.Phase(), Action) << "between the rolls the turn stays the holder's";
  EXPECT_EQ(turn.Begin(why), 0u);
  EXPECT_EQ(why, "Dice holds the turn");
  // The phase is already Action, so this start announces nothing: in the final list {Round,
  // Action} is followed directly by {Action, Round}.
  unsigned next = turn.BeginHeld(dice);
  EXPECT_NE(next, 0u);
  // A number of its own keeps the finished roll from being mistaken for the new one.
  EXPECT_NE(next, roll);
  turn.StartRound();
  turn.GiveBack();
  dice->alive = false;  // a holder that is gone lets go
  EXPECT_EQ(turn.Phase(), Input);
  // Releasing a holder already gone must add no change; the next one recorded is {Input, Action},
  // from the ordered move below.
  turn.Release(dice);

  turn.Ordered(false);
  EXPECT_EQ(turn.Phase(), Action) << "a move ordered in the player's input is an action";
  turn.StartRound();
  turn.Ordered(false);
  EXPECT_EQ(turn.Phase(), Round) << "...but not inside the enemy's round";
  turn.Ordered(true);
  EXPECT_EQ(turn.Phase(), Action) << "unless no enemy stands";

  // The holder that went let go silently: the phase it left (an action) is not announced.
  EXPECT_EQ(changes, (std::vector<Change>{{Input, Action},
                                          {Action, Round},
                                          {Round, Input},
                                          {Input, Action},
                                          {Action, Round},
                                          {Round, Action},
                                          {Action, Round},
                                          {Round, Action},
                                          {Input, Action},
                                          {Action, Round},
                                          {Round, Action}}));
}

}  // namespace
