// Level progression on the real fight scene: the world money tiers, the reward after a kill and
// the next level with its save, and the end of a world with the unlock of the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "tests/Script/Fight/SavedRun.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::KeepFileMgr;

// Worlds of tests/data/Script/Fight/Levels, all on world 1's board (Attack at ring positions 0,
// 4, 8 and 12, so a move of 4 always strikes): world 2 has 10 enemies and world money 1000,
// world 3 has 7 and 1000, world 4 has 10 and 333; worlds 5 and 8 are a single slime each; world 1
// is the first world as it first shipped (8 enemies, world money 300).
FightFixture::Options LevelsWorld(int world) {
  return {.recordOverlay = FightTestData("Script/Fight/Levels"), .world = world};
}

struct Tier {
  int world;
  int beaten;  // the level the run resumes at
  int fightWorldMoney;
};

class WorldMoneyTiers : public FightFixture, public testing::WithParamInterface<Tier> {
 protected:
  WorldMoneyTiers() : FightFixture(LevelsWorld(GetParam().world)) {}
  void BeforeLoad() override {
    SavedRun{.world = GetParam().world, .level = GetParam().beaten, .attribute = 5, .fightWorldMoney = 12345}.Write(
        game());
  }
};

// The fight scene's start stores the amount for the levels already beaten, replacing what the
// save held; the amount is a tier of the world money, computed in 32-bit floats.
TEST_P(WorldMoneyTiers, FollowTheShareOfEnemiesBeaten) {
  EXPECT_EQ(levelMgr()->NowLevel(), GetParam().beaten);
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), GetParam().fightWorldMoney);
  EXPECT_EQ(levelMgr()->WorldMoney(), 12345) << "the saved amount, as the set-up read it";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldMoneyTiers,
                         testing::Values(Tier{2, 0, 0}, Tier{2, 2, 0}, Tier{2, 3, 200}, Tier{2, 5, 200},
                                         Tier{2, 6, 400}, Tier{2, 8, 400}, Tier{2, 9, 700},
                                         // 6 of 7 is about 0.857: below 0.9, so the 0.7 tier never comes.
                                         Tier{3, 2, 0}, Tier{3, 3, 200}, Tier{3, 5, 400}, Tier{3, 6, 400},
                                         Tier{4, 3, 66}, Tier{4, 6, 133}, Tier{4, 9, 233}),
                         [](const testing::TestParamInfo<Tier>& info) {
                           return "World" + std::to_string(info.param.world) + "Beaten" +
                                  std::to_string(info.param.beaten);
                         });

class Progression : public FightFixture {
 protected:
  Progression() : FightFixture(LevelsWorld(2)) {}
  Script::Prop::ActionPropBar* propBar() { return scene().FindComponent<Script::Prop::ActionPropBar>(); }
};

// The kill banks the tier with the level just beaten, at once; the reward panel opens only when
// the fighter has walked back and the action's enemy round is over, so that round never reaches
// the next enemy. Taking a reward brings the next enemy, with the fighter to move first, and
// saves the run with the prop taken.
TEST_F(Progression, AKillRewardsOnceTheActionIsOverAndTheRewardLeadsToTheNextLevel) {
  player()->SetStatus(10, 16);
  buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::FreeUpgradeByStop));
  Script::Buff::Buff* buff = buffBar()->GetBuff(static_cast<int>(Script::Buff::BuffType::FreeUpgradeByStop));
  ASSERT_NE(buff, nullptr);
  const int buffCount = buff->NowTime();

  PressMove(4);
  ASSERT_TRUE(runner().RunUntil([this] { return enemyBar()->IsEnemyDie(); }, 10));
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0) << "1 of 10 is below the first tier";
  ASSERT_TRUE(player()->animating) << "the kill comes inside the hit, before the walk back";
  while (player()->animating) {
    EXPECT_FALSE(RewardShown()) << "no reward while the fighter walks back";
    runner().Step();
  }
  ASSERT_TRUE(RunUntilReward(1));
  EXPECT_TRUE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_FALSE(MoveButtonShown());
  EXPECT_EQ(buff->NowTime(), buffCount - 1) << "the kill's action had its one enemy round";
  EXPECT_EQ(levelMgr()->NowLevel(), 0);

  TakeReward(0);
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 5) << "the new enemy's count is untouched";
  EXPECT_EQ(buff->NowTime(), buffCount - 1) << "the buffs counted down once for the kill, not again";
  std::vector<int> held = propBar()->GetHavePropIds();
  ASSERT_EQ(held.size(), 6u);
  EXPECT_NE(held[0], 0) << "the reward's prop is in the bar";

  // The next level is saved at once, with the prop taken and the new enemy's attack.
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowLevel), 1);
  EXPECT_EQ(store().GetInt(KeepFileMgr::MoneyName), 10 + 16);
  EXPECT_EQ(store().GetInt(KeepFileMgr::AttributeName), 16);
  EXPECT_EQ(KeepFileMgr::Of(game()).GetPropList(), held);
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), enemy()->enemyStatusBar->attack);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 7) << "6 grown by a fifth";

  // The third kill reaches the 0.3 tier: 3 of 10.
  for (int kill = 2; kill <= 3; ++kill) {
    player()->SetStatus(player()->Money(), 1000);
    PressMove(4);
    ASSERT_TRUE(RunUntilReward()) << "kill " << kill;
    TakeReward(1);
  }
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 200);
  EXPECT_EQ(levelMgr()->NowLevel(), 3);
}

// Each reward entry gives its own prop; the panel cannot be left without one.
TEST_F(Progression, TheRewardPanelOffersThreePropsAndNoWayOut) {
  player()->SetStatus(10, 16);
  PressMove(4);
  ASSERT_TRUE(RunUntilReward());
  EXPECT_FALSE(Find("Canvas/ShowPropBar/CloseButton")->ActiveSelf());
  for (int i = 0; i < 3; ++i) ASSERT_NE(Find("Reward" + std::to_string(i)), nullptr) << i;
  EXPECT_EQ(Find("Reward3"), nullptr);
  runner().RunFor(5);
  EXPECT_TRUE(RewardShown()) << "the panel waits for a choice";
  EXPECT_EQ(levelMgr()->NowLevel(), 0);
}

// The end of a world: the kill of its last enemy banks the whole world money, ends the run and
// unlocks the next world, which the win panel offers unless the last world was cleared.
struct Clearing {
  const char* name;
  int world;
  int level;          // the last level of the world
  int furthest;       // the furthest unlocked world before
  int furthestAfter;  // and after
  int offered;        // the world the win panel offers; 0 for none
  int worldMoney;     // the whole world money, banked
};

class WorldCleared : public FightFixture, public testing::WithParamInterface<Clearing> {
 protected:
  WorldCleared() : FightFixture(LevelsWorld(GetParam().world)) {}
  void BeforeLoad() override {
    KeepFileMgr::Of(game()).SetNowMaxWorld(GetParam().furthest);
    KeepFileMgr::Of(game()).SetWorldMoney(50);
    SavedRun{.world = GetParam().world, .level = GetParam().level, .attribute = 5, .enemyAttack = 9}.Write(game());
  }
};

TEST_P(WorldCleared, UnlocksTheNextWorld) {
  player()->SetStatus(10, 100000);
  PressMove(4);
  ASSERT_TRUE(runner().RunUntil([this] { return Find("WinPanel")->ActiveSelf(); }, 10));
  EXPECT_EQ(store().GetInt(KeepFileMgr::SolveMaxWorldName), GetParam().furthestAfter);
  EXPECT_EQ(scene().FindComponent<Script::OptionsUIMgr>()->next, GetParam().offered);
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::WorldMoneyName), 50 + GetParam().worldMoney);
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0);
  EXPECT_FALSE(KeepFileMgr::Of(game()).IsReadFile);
  runner().RunFor(3);
  EXPECT_FALSE(RewardShown()) << "no reward after the last enemy";
  EXPECT_FALSE(MoveButtonShown());
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldCleared,
                         testing::Values(Clearing{"FifthWhenFurthest", 5, 0, 5, 6, 6, 800},
                                         Clearing{"ThirdBehindTheFurthest", 3, 6, 5, 5, 4, 1000},
                                         Clearing{"EighthWhenFurthest", 8, 0, 8, 8, 0, 1500},
                                         Clearing{"TenOfTen", 2, 9, 2, 3, 3, 1000},
                                         Clearing{"FirstOnAFreshInstall", 1, 7, 0, 2, 2, 300}),
                         [](const testing::TestParamInfo<Clearing>& info) { return std::string(info.param.name); });

}  // namespace
