#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Assets/Script/Fight/FightContext.h"
#include "tests/Script/Fight/CombatFixture.h"

namespace {

using CombatTest::CombatScene;
using Script::KeepFileMgr;
using Script::Buff::BuffType;
using Script::Equip::EquipmentType;

constexpr int Level(float parameter) {
  // Saved level whose entry of the fixture list [0.5, 0.3, 1.5, 0.1] is that parameter.
  return parameter == 0.5f ? 1 : parameter == 0.3f ? 2 : parameter == 1.5f ? 3 : 4;
}

struct HitCase {
  const char* name;
  std::map<int, int> equipment;  // position -> saved level
  std::vector<BuffType> buffs;
  int attribute;
  int enemyHp;
  int hpAfter;  // -1: the enemy died
  int moneyGained;
  int attributeAfter;
};

TEST(PlayerHitTest, DamageAndMoneyWithEveryModifier) {
  const int addHurt = static_cast<int>(EquipmentType::AddPlayerHurt);
  const int addAttr = static_cast<int>(EquipmentType::AddPlayerAttributeByAttack);
  const int addMoney = static_cast<int>(EquipmentType::AddMoneyByAttack);
  const HitCase cases[] = {
      {"plain", {}, {}, 7, 100, 93, 7, 7},
      {"kill earns the health left", {}, {}, 7, 5, -1, 5, 7},
      {"overkill", {}, {}, 20, 12, -1, 12, 20},
      {"equipment AddPlayerHurt 0.5", {{addHurt, Level(0.5f)}}, {}, 7, 100, 90, 10, 7},
      {"buff AddPlayerHurt 0.5", {}, {BuffType::AddPlayerHurt}, 7, 100, 90, 10, 7},
      {"buff ReducePlayerHurt 0.5", {}, {BuffType::ReducePlayerHurt}, 7, 100, 96, 4, 7},
      {"all three damage terms",
       {{addHurt, Level(0.5f)}},
       {BuffType::AddPlayerHurt, BuffType::ReducePlayerHurt},
       7,
       100,
       90,
       10,
       7},
      // The attribute rises first, but the hit still deals the attribute read at its start.
      {"AddPlayerAttributeByAttack 0.1", {{addAttr, Level(0.1f)}}, {}, 25, 100, 75, 25, 27},
      {"AddMoneyByAttack 0.5", {{addMoney, Level(0.5f)}}, {}, 9, 100, 91, 4 + 9, 9},
      {"AddMoneyByAttack on a kill", {{addMoney, Level(0.5f)}}, {}, 9, 3, -1, 4 + 3, 9},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CombatScene f(c.equipment);
    f.player->SetStatus(0, c.attribute);
    f.Enemy(c.enemyHp);
    for (BuffType b : c.buffs) f.buffBar->AddBuff(static_cast<int>(b));
    f.PlayerAttack();
    if (c.hpAfter < 0) {
      EXPECT_TRUE(f.enemyBar->IsEnemyDie());
      EXPECT_TRUE(f.winPanel->ActiveSelf());  // the world's only enemy: the level flow ran inside the hit
    } else {
      EXPECT_EQ(f.EnemyHp(), c.hpAfter);
    }
    EXPECT_EQ(f.player->Money(), c.moneyGained);
    EXPECT_EQ(f.player->Attribute(), c.attributeAfter);
  }
}

// A fighter standing at an attribute below 0 (set, never defeated by SetStatus) hits with a change
// that heals: the enemy stays at its maximum and the fighter's money does not drop.
TEST(PlayerHitTest, AHitThatHealsCostsNoMoney) {
  CombatScene f;
  f.player->SetStatus(10, -5);
  f.Enemy(100);
  f.PlayerAttack();
  ASSERT_FALSE(f.enemyBar->IsEnemyDie());
  EXPECT_EQ(f.EnemyHp(), 100);
  EXPECT_EQ(f.player->Money(), 10);
}

TEST(PlayerHitTest, WalksOutSwingsPausesAndWalksBack) {
  CombatScene f;
  f.player->SetStatus(0, 7);
  f.Enemy(100, 10, 5);
  f.t.media.sounds.clear();
  f.player->Attack();
  EXPECT_FALSE(f.playerAttribute->ActiveSelf());
  EXPECT_TRUE(f.player->animating);

  // Out to (marker x, idle y): 3 units at 100 per second is one frame.
  ASSERT_TRUE(
      f.t.runner.RunUntil([&] { return f.fighter->WorldPosition().x >= CombatTest::FighterAttackMarker.x; }, 1));
  EXPECT_EQ(f.fighter->WorldPosition(),
            (Engine::Vec3{CombatTest::FighterAttackMarker.x, CombatTest::FighterIdle.y, 0}));
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return f.EnemyHp() < 100; }, 2));
  EXPECT_EQ(f.t.media.CountOf("Audio/move.wav"), 1u);
  EXPECT_EQ(f.t.media.CountOf("Audio/attack.wav"), 1u);
  EXPECT_EQ(f.EnemyHp(), 93);
  EXPECT_EQ(f.Count(), 5);  // the turn passes only when the fighter is back

  ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.player->animating; }, 2));
  EXPECT_EQ(f.fighter->WorldPosition(), CombatTest::FighterIdle);
  EXPECT_TRUE(f.playerAttribute->ActiveSelf());
  EXPECT_FALSE(f.fighter->GetComponent<Engine::Animator>()->GetBool("isMoving"));
  EXPECT_EQ(f.Count(), 4);
  EXPECT_TRUE(f.moveButton->ActiveSelf());
  EXPECT_EQ(f.t.media.CountOf("Audio/move.wav"), 1u);  // once per attack, not on the way back
}

TEST(PlayerHitTest, PauseIsSixTenthsFromTheSwing) {
  CombatScene f;
  f.t.runner.SetFrameTime(0.1f);
  f.player->SetStatus(0, 7);
  f.Enemy();
  f.player->Attack();
  f.t.runner.Step();  // walk out
  f.t.runner.Step();  // at the position: the attack flag is set
  int frames = 0;
  while (f.EnemyHp() == 100 && frames < 20) {
    f.t.runner.Step();
    ++frames;
  }
  // The pause timer counts 0.1 per frame from the frame after the swing; due at 0.6 (float sum).
  EXPECT_GE(frames, 6);
  EXPECT_LE(frames, 8);
  EXPECT_EQ(f.EnemyHp(), 93);
}

// The pause timer runs only in the frames after the swing, is tested before it counts a frame,
// and counts the hit frame too: the next pause starts one frame time in.
TEST(PlayerHitTest, PauseCountsAfterTheSwingAndCarriesTheHitFrame) {
  CombatScene f;
  f.t.runner.SetFrameTime(0.1f);
  f.player->SetStatus(0, 7);
  f.Enemy(1000);
  auto* animator = f.fighter->GetComponent<Engine::Animator>();
  animator->clips.resize(2);  // no swing clip: the flag stays set, so its frame can be seen
  auto swingToHit = [&] {
    animator->SetBool("attack", false);
    const int hp = f.EnemyHp();
    f.player->Attack();
    int frame = 0, swing = -1;
    while (f.EnemyHp() == hp && frame < 40) {
      f.t.runner.Step();
      ++frame;
      if (swing < 0 && animator->GetBool("attack")) swing = frame;
    }
    EXPECT_TRUE(f.t.runner.RunUntil([&] { return !f.player->animating; }, 2));
    return frame - swing;
  };
  EXPECT_EQ(swingToHit(), 7);  // six frames of 0.1 counted after the swing; the seventh finds 0.6
  EXPECT_EQ(swingToHit(), 6);  // starts from the 0.1 of the previous hit frame
  EXPECT_EQ(f.EnemyHp(), 1000 - 14);
}

TEST(PlayerHitTest, NextSwingWaitsForTheAnimationToTakeTheFlag) {
  CombatScene f;
  f.player->SetStatus(0, 7);
  f.Enemy();
  auto* animator = f.fighter->GetComponent<Engine::Animator>();
  animator->clips.resize(2);  // no swing clip: nothing clears the attack flag
  f.PlayerAttack();
  EXPECT_EQ(f.EnemyHp(), 93);
  EXPECT_TRUE(animator->GetBool("attack"));
  f.player->Attack();
  f.t.runner.RunFor(2);
  EXPECT_EQ(f.EnemyHp(), 93);  // stands at the attack position, waiting
  EXPECT_TRUE(f.player->animating);
  animator->SetBool("attack", false);
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.player->animating; }, 3));
  EXPECT_EQ(f.EnemyHp(), 86);
}

struct BeAttackCase {
  const char* name;
  std::map<int, int> equipment;
  bool defense;
  int enemyAttack;
  int attributeAfter;  // from 30
  int moneyAfter;      // from 0
};

TEST(PlayerBeAttackTest, DefenseReduceEnemyHurtAndMoneyByBeAttack) {
  const int reduce = static_cast<int>(EquipmentType::ReduceEnemyHurt);
  const int money = static_cast<int>(EquipmentType::AddMoneyByBeAttack);
  const BeAttackCase cases[] = {
      {"plain", {}, false, 10, 20, 0},
      {"Defense", {}, true, 10, 30, 0},
      {"Defense leaves nothing to earn", {{money, Level(0.5f)}}, true, 10, 30, 0},
      {"ReduceEnemyHurt 0.3", {{reduce, Level(0.3f)}}, false, 10, 23, 0},
      {"ReduceEnemyHurt 1.5 never heals", {{reduce, Level(1.5f)}}, false, 10, 30, 0},
      {"AddMoneyByBeAttack 0.5", {{money, Level(0.5f)}}, false, 10, 20, 5},
      {"money from the damage left", {{reduce, Level(0.3f)}, {money, Level(0.5f)}}, false, 10, 23, 3},
  };
  for (const BeAttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    CombatScene f(c.equipment);
    f.player->SetStatus(0, 30);
    if (c.defense) f.buffBar->AddBuff(static_cast<int>(BuffType::Defense));
    // The enemy's own hit, at the end of its walk.
    f.Enemy(100, c.enemyAttack, 1);
    f.enemyBar->EnemyStartRound();
    f.RunEnemyAttack();
    EXPECT_EQ(f.player->Attribute(), c.attributeAfter);
    EXPECT_EQ(f.player->Money(), c.moneyAfter);
  }
}

TEST(PlayerMoneyTest, NeverBelowZero) {
  CombatScene f;
  f.player->SetStatus(20, 5);
  f.player->ChangeMoney(-50);
  EXPECT_EQ(f.player->Money(), 0);
  f.player->ChangeMoney(12);
  EXPECT_EQ(f.player->Money(), 12);
  EXPECT_EQ(f.t.runner.Find("MoneyText")->GetComponent<Engine::TextLabel>()->text, "12");
}

TEST(PlayerDefeatTest, AttributeAtExactlyZeroEndsTheRun) {
  CombatScene f;
  f.t.store.SetInt(KeepFileMgr::NowSelectWorldName, 3);
  f.t.store.SetInt(KeepFileMgr::EnemyAttackName, 10);
  f.t.store.SetInt(KeepFileMgr::FightWorldMoneyName, 40);
  f.t.store.SetInt(KeepFileMgr::WorldMoneyName, 100);
  KeepFileMgr::Of(f.t.game).IsReadFile = true;
  f.player->SetStatus(7, 10);
  f.Enemy(100, 10, 1);
  f.enemyBar->EnemyStartRound();
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return f.player->Attribute() != 10; }, 5));

  EXPECT_EQ(f.player->Attribute(), 0);
  EXPECT_FALSE(f.fighter->ActiveSelf());
  EXPECT_FALSE(f.playerAttribute->ActiveSelf());
  EXPECT_EQ(f.options->nowWorld, 3);
  EXPECT_EQ(f.t.store.GetInt(KeepFileMgr::NowSelectWorldName), 0);
  EXPECT_EQ(f.t.store.GetInt(KeepFileMgr::EnemyAttackName), 0);
  EXPECT_EQ(f.t.store.GetInt(KeepFileMgr::WorldMoneyName), 140);
  EXPECT_EQ(f.t.store.GetInt(KeepFileMgr::FightWorldMoneyName), 0);
  EXPECT_FALSE(KeepFileMgr::Of(f.t.game).IsReadFile);
  EXPECT_TRUE(f.losePanel->ActiveSelf());

  // The enemy still walks back and hands the controls over, so a revive goes on at once.
  f.RunEnemyAttack();
  EXPECT_TRUE(f.moveButton->ActiveSelf());
}

TEST(PlayerDefeatTest, OneAboveZeroStillStands) {
  CombatScene f;
  f.t.store.SetInt(KeepFileMgr::NowSelectWorldName, 2);
  f.player->SetStatus(0, 11);
  f.Enemy(100, 10, 1);
  f.enemyBar->EnemyStartRound();
  f.RunEnemyAttack();
  EXPECT_EQ(f.player->Attribute(), 1);
  EXPECT_TRUE(f.fighter->ActiveSelf());
  EXPECT_FALSE(f.losePanel->ActiveSelf());
  EXPECT_EQ(f.t.store.GetInt(KeepFileMgr::NowSelectWorldName), 2);
}

TEST(PlayerReviveTest, HalfTheEnemysAttack) {
  const std::pair<int, int> cases[] = {{9, 4}, {1, 0}, {10, 5}};
  for (auto [attack, attribute] : cases) {
    SCOPED_TRACE(attack);
    CombatScene f;
    f.player->SetStatus(33, 5);
    f.Enemy(100, attack, 5);
    f.player->ChangeAttribute(-5);
    ASSERT_FALSE(f.fighter->ActiveSelf());
    f.player->Revive();
    EXPECT_EQ(f.player->Attribute(), attribute);
    EXPECT_EQ(f.player->Money(), 33);
    EXPECT_TRUE(f.fighter->ActiveSelf());
    EXPECT_TRUE(f.playerAttribute->ActiveSelf());
    EXPECT_EQ(f.EnemyHp(), 100);
  }
}

TEST(PlayerAddAttributeTest, RaiseOrNotTheEnemysRoundBegins) {
  const std::pair<int, int> cases[] = {{3, 8}, {0, 5}, {-4, 5}};
  for (auto [value, after] : cases) {
    SCOPED_TRACE(value);
    CombatScene f;
    f.player->SetStatus(0, 5);
    f.Enemy(100, 10, 5);
    f.enemyBar->HideMoveTableButtonAndActionPropBar();
    f.t.media.sounds.clear();
    f.player->AddAttribute(value);
    EXPECT_EQ(f.player->Attribute(), after);
    EXPECT_EQ(f.Count(), 4);
    EXPECT_TRUE(f.moveButton->ActiveSelf());
    EXPECT_TRUE(f.propBar->ActiveSelf());
    bool raised = value >= 1;
    EXPECT_EQ(f.upgradeVideo->ActiveSelf(), raised);
    EXPECT_EQ(f.t.media.CountOf("Audio/upgrade.wav"), raised ? 1u : 0u);
  }
}

TEST(PlayerAddAttributeTest, UpgradeVideoHidesWhenItEnds) {
  CombatScene f;
  f.player->SetStatus(0, 5);
  f.Enemy();
  EXPECT_FALSE(f.upgradeVideo->ActiveSelf());  // hidden from the start
  f.player->AddAttribute(2);
  ASSERT_TRUE(f.upgradeVideo->ActiveSelf());
  EXPECT_TRUE(f.t.runner.RunUntil([&] { return !f.upgradeVideo->ActiveSelf(); }, 10));
}

TEST(PlayerCreationTest, RegistersAndPlacesTheLabel) {
  CombatScene f;
  EXPECT_EQ(Script::FightContext::Of(f.t.game.ActiveScene()).player.Get(), f.player.Get());
  EXPECT_EQ(f.playerAttribute->WorldPosition(),
            (Engine::Vec3{CombatTest::FighterIdle.x + 0.5f, CombatTest::FighterIdle.y + 2.5f, 0}));
}

}  // namespace
