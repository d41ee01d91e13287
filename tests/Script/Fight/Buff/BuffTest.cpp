/*
 * Follows buffs on a fight scene's bar from gain to removal: counted down, refreshed, lengthened
 * and dropped. Calling AddAttribute(0) on the player passes a turn, which takes one off the held
 * buffs' counts and leaves the attribute alone. A gained buff starts at its record's defaultTime
 * plus one, because the round it came in is counted too, and at zero it leaves the bar.
 */
#include <gtest/gtest.h>

#include "tests/Script/Fight/CombatFixture.h"

namespace {

using CombatTest::CombatScene;
using Script::Buff::BuffType;

int Id(BuffType t) { return static_cast<int>(t); }

TEST(BuffTest, LivesItsDefaultTimeAfterTheTurnItCameIn) {
  CombatScene f;
  // The count of 50 keeps the enemy from attacking during the rounds passed here.
  f.Enemy(100, 10, 50);
  f.buffBar->AddBuff(Id(BuffType::AddPlayerHurt));  // defaultTime 2
  Script::Buff::Buff* buff = f.buffBar->GetBuff(Id(BuffType::AddPlayerHurt));
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->timeText->text, "3");
  EXPECT_EQ(buff->Object().Parent(), &f.buffBar->Object());
  EXPECT_EQ(buff->Object().name, "AddPlayerHurt");
  EXPECT_EQ(buff->image->picture, f.t.assets.GetPicture("Art/Buff/buff_1.svg"));
  float p = 0;
  EXPECT_TRUE(f.buffBar->TryGetBuffParameter(BuffType::AddPlayerHurt, p));
  EXPECT_FLOAT_EQ(p, 0.5f);

  std::vector<std::string> labels;
  for (int round = 0; round < 2; ++round) {
    f.player->AddAttribute(0);  // a turn that ends in the enemy's round
    labels.push_back(buff->timeText->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"2", "1"}));
  EXPECT_TRUE(f.buffBar->TryGetBuffParameter(BuffType::AddPlayerHurt, p));
  // The third round takes the count from 1 to 0. The lookups fail at once and p is reset to 0,
  // while the icon is checked only after a frame.
  f.player->AddAttribute(0);
  EXPECT_FALSE(f.buffBar->TryGetBuffParameter(BuffType::AddPlayerHurt, p));
  EXPECT_EQ(p, 0);
  EXPECT_EQ(f.buffBar->GetBuff(Id(BuffType::AddPlayerHurt)), nullptr);
  f.t.runner.Step();
  EXPECT_EQ(f.buffBar->Object().ChildCount(), 0u);
}

TEST(BuffTest, GainingAHeldBuffRefreshesWithoutASecondIcon) {
  CombatScene f;
  f.Enemy(100, 10, 50);
  f.buffBar->AddBuff(Id(BuffType::ReducePlayerHurt));
  f.player->AddAttribute(0);
  f.player->AddAttribute(0);
  EXPECT_EQ(f.BuffCount(BuffType::ReducePlayerHurt), 1);
  // The count stands at 1 by now; gaining the buff again sets it back to 3 instead of adding up to
  // 4.
  f.buffBar->AddBuff(Id(BuffType::ReducePlayerHurt));
  EXPECT_EQ(f.buffBar->Object().ChildCount(), 1u);
  EXPECT_EQ(f.BuffCount(BuffType::ReducePlayerHurt), 3);
  // It again lasts two turns after the current one.
  f.player->AddAttribute(0);
  f.player->AddAttribute(0);
  EXPECT_EQ(f.BuffCount(BuffType::ReducePlayerHurt), 1);
  f.player->AddAttribute(0);
  EXPECT_EQ(f.BuffCount(BuffType::ReducePlayerHurt), -1);
}

TEST(BuffTest, AddAllBuffTimeOnlyLengthens) {
  CombatScene f;
  f.buffBar->AddBuff(Id(BuffType::Defense));            // count 1
  f.buffBar->AddBuff(Id(BuffType::FreeUpgradeByStop));  // count 4
  f.buffBar->AddAllBuffTime(0);
  f.buffBar->AddAllBuffTime(-2);
  EXPECT_EQ(f.BuffCount(BuffType::Defense), 1);
  EXPECT_EQ(f.BuffCount(BuffType::FreeUpgradeByStop), 4);
  f.buffBar->AddAllBuffTime(3);
  EXPECT_EQ(f.BuffCount(BuffType::Defense), 4);
  EXPECT_EQ(f.BuffCount(BuffType::FreeUpgradeByStop), 7);
  EXPECT_EQ(f.buffBar->GetBuff(Id(BuffType::Defense))->timeText->text, "4");
}

TEST(BuffTest, DefenseGainedInTheAttackRoundStillProtects) {
  CombatScene f;
  f.player->SetStatus(0, 30);
  f.Enemy(100, 10, 1);
  f.buffBar->AddBuff(Id(BuffType::Defense));  // defaultTime 0: gone at this round's count-down
  // This round takes the enemy's count and the buff's count from 1 to 0 together, so the buff must
  // still shield against the attack the round starts.
  f.player->AddAttribute(0);
  f.RunEnemyAttack();
  EXPECT_EQ(f.player->Attribute(), 30);
  EXPECT_EQ(f.BuffCount(BuffType::Defense), -1);
  // The next attack hits.
  f.enemyBar->AddEnemyAttackTime(-4);
  // The attack put the enemy's count back to 5 and -4 leaves 1, so this round attacks again: 30 -
  // 10 = 20.
  f.player->AddAttribute(0);
  f.RunEnemyAttack();
  EXPECT_EQ(f.player->Attribute(), 20);
}

TEST(BuffTest, UnknownIdOrNoBuffHeld) {
  CombatScene f;
  f.buffBar->AddBuff(9);
  f.buffBar->AddBuff(-1);
  EXPECT_EQ(f.buffBar->Object().ChildCount(), 0u);
  // Starts at 7 so that the 0 below shows a failed lookup overwriting it.
  float p = 7;
  EXPECT_FALSE(f.buffBar->TryGetBuffParameter(BuffType::Defense, p));
  EXPECT_EQ(p, 0);
  f.buffBar->UpdateBuff();  // nothing held: nothing happens
}

}  // namespace
