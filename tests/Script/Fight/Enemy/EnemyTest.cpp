/*
 * Checks how an enemy gets its health and attack, how the enemy bar creates, places and hurts it,
 * and how its round hands the turn back. The factory tests call the formulas directly; the others
 * build a new CombatScene and go through its enemy bar, reading results from the status bar.
 * Damage is passed as a negative number, and the answer is the health really taken. The round
 * tests hide the controls, start the enemy's round and, where the count runs out, play the attack
 * to its end before looking at what came back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/EnemyFactory.h"
#include "Engine/Log.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/CombatFixture.h"

namespace {

using CombatTest::CombatScene;
using Script::EnemyFactory;
using Script::Buff::BuffType;
using Script::Equip::EquipmentType;

// Levels 0 and 1 share 16. From level 2 on, health is 2 to the power of level + 4, so level 3
// gives 128 and level 10 gives 16384. Level 40 would need 2 to the power of 44, which no int
// holds, and stops at INT_MAX.
TEST(EnemyFactoryTest, HealthByLevel) {
  const std::pair<int, int> cases[] = {{0, 16},  {1, 16},  {2, 64},     {3, 128},
                                       {4, 256}, {5, 512}, {10, 16384}, {40, INT_MAX}};
  for (auto [level, hp] : cases) EXPECT_EQ(EnemyFactory::GetHp(level), hp) << level;
}

// The factory remembers its last attack, so the order of calls matters. With multiplier 1 each
// attack is the previous one times 1.2, cut to a whole number: 5 gives 6, 6 gives 7 (7.2) and 10
// gives 12.
TEST(EnemyFactoryTest, EachAttackGrowsFromThePreviousOne) {
  CombatScene f;
  EnemyFactory factory(f.t.game.ActiveScene());
  std::vector<int> attacks;
  for (int i = 0; i < 11; ++i) attacks.push_back(factory.GetAttack(5, 1.0f));
  EXPECT_EQ(attacks, (std::vector<int>{6, 7, 8, 9, 10, 12, 14, 16, 19, 22, 26}));
  // The fighter's attribute only seeds the first one, or the one after an attack of 0.
  EXPECT_EQ(factory.GetAttack(1000, 1.0f), 31);
  // A multiplier of 0 leaves 0 as the previous attack, so the next call starts again from the
  // attribute: 20 x 1.2 = 24.
  EXPECT_EQ(factory.GetAttack(1000, 0.0f), 0);
  EXPECT_EQ(factory.GetAttack(20, 1.0f), 24);
}

TEST(EnemyBarTest, NewRunEnemiesFromTheFightersAttribute) {
  CombatScene f;
  f.player->SetStatus(10, 5);
  // Multiplier, level, expected health and expected attack. The rows must run in this order, as
  // each attack builds on the one before: 5 x 1.2 = 6, then 6 x 1.2 x 1.5 = 10.8, cut to 10, then
  // 10 x 1.2 = 12.
  const std::tuple<float, int, int, int> levels[] = {{1.0f, 0, 16, 6}, {1.5f, 1, 16, 10}, {1.0f, 2, 64, 12}};
  for (auto [multiplier, level, hp, attack] : levels) {
    SCOPED_TRACE(level);
    f.enemyBar->CreateEnemy(f.EnemyRecord(multiplier), level);
    ASSERT_NE(f.enemyBar->GetEnemy(), nullptr);
    EXPECT_EQ(f.StatusBar().blood->GetMaxHp(), hp);
    EXPECT_EQ(f.EnemyHp(), hp);
    EXPECT_EQ(f.StatusBar().attack, attack);
    EXPECT_EQ(f.StatusBar().attackText->text->text, std::to_string(attack));
    EXPECT_EQ(f.Count(), 5);
    f.StatusBar().Object().Destroy();  // make room for the next level's enemy
    f.enemyBar->GetEnemy()->Object().Destroy();
  }
}

TEST(EnemyBarTest, ResumedRunSeedsFromTheSavedAttack) {
  CombatScene f;
  f.player->SetStatus(10, 5);
  // The saved 25 takes the place of the fighter's 5 as the seed: 25 x 1.2 = 30, where the
  // attribute would have given 6.
  f.enemyBar->SetPreviousEnemyAttribute(25);
  f.enemyBar->CreateEnemy(f.EnemyRecord(1.0f), 3);
  EXPECT_EQ(f.StatusBar().attack, 30);
  EXPECT_EQ(f.EnemyHp(), 128);
}

TEST(EnemyBarTest, PlacesTheBottomMarkerOnTheAnchor) {
  CombatScene f;
  Script::Enemy& enemy = f.Enemy();
  // The figure's origin is the anchor less the offset of its Bottom marker, so that the marker and
  // not the origin lands on the anchor.
  Engine::Vec3 p{CombatTest::EnemyAnchor.x - CombatTest::FigureBottom.x,
                 CombatTest::EnemyAnchor.y - CombatTest::FigureBottom.y, 0};
  EXPECT_EQ(enemy.Object().WorldPosition(), p);
  EXPECT_EQ(enemy.Object().Find("Bottom")->WorldPosition(), CombatTest::EnemyAnchor);
  EXPECT_EQ(f.StatusBar().Object().WorldPosition(),
            (Engine::Vec3{CombatTest::FigureTop.x + p.x, CombatTest::FigureTop.y + p.y + 1.5f, 0}));
  EXPECT_EQ(enemy.enemyIdlePosition, p);
  // Only x comes from the attack marker; the figure keeps its own height, so it walks level.
  EXPECT_EQ(enemy.enemyAttackPosition, (Engine::Vec3{CombatTest::EnemyAttackMarker.x, p.y, 0}));
}

TEST(EnemyBarTest, FigureWithoutMarkersStandsOnTheAnchor) {
  LogCapture log;
  CombatScene f;
  // The record is given only the address of this local template, so the template has to stay in
  // scope while the record is in use.
  Engine::Template bare{"Bare", [](Engine::SceneObject&) {}};
  auto record = std::make_shared<Data::EnemyData>();
  record->enemyTemplate = &bare;
  f.enemyBar->CreateEnemy(record, 0);
  ASSERT_NE(f.enemyBar->GetEnemy(), nullptr);
  EXPECT_EQ(f.enemyBar->GetEnemy()->Object().WorldPosition(), CombatTest::EnemyAnchor);
  EXPECT_TRUE(log.Has("no child marker \"Bottom\""));
  EXPECT_TRUE(log.Has("no child marker \"Top\""));
}

TEST(EnemyBarTest, NoStatusBarTemplateMeansNoEnemy) {
  LogCapture log;
  CombatScene f(CombatTest::Levels{}, /*registerStatusBar=*/false);
  f.enemyBar->CreateEnemy(f.EnemyRecord(), 0);
  EXPECT_EQ(f.enemyBar->GetEnemy(), nullptr);
  // With no enemy standing, IsEnemyDie answers true, just as after a kill.
  EXPECT_TRUE(f.enemyBar->IsEnemyDie());
  EXPECT_TRUE(log.Has("UI/EnemyStatusBar"));
  // The turn still goes round safely.
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.enemyBar->EnemyBeAttack(-5), 0);
}

TEST(EnemyBarTest, RecordWithoutFigureMeansNoEnemy) {
  LogCapture log;
  CombatScene f;
  // Two ways to have no figure: a record whose template is not set, and no record at all.
  f.enemyBar->CreateEnemy(std::make_shared<Data::EnemyData>(), 0);
  f.enemyBar->CreateEnemy(nullptr, 0);
  EXPECT_EQ(f.enemyBar->GetEnemy(), nullptr);
  EXPECT_TRUE(log.Has("figure template"));
}

TEST(EnemyBarTest, KillingHitAnswersTheHealthLeft) {
  CombatScene f;
  f.Enemy(12);
  // The hit of 20 is worth only the 12 health that was left.
  EXPECT_EQ(f.enemyBar->EnemyBeAttack(-20), 12);
  EXPECT_TRUE(f.enemyBar->IsEnemyDie());
  EXPECT_EQ(f.enemyBar->GetEnemy(), nullptr);
  EXPECT_TRUE(f.winPanel->ActiveSelf());  // the level flow ran inside the hit
  // The bar forgets the enemy within the hit, while the scene is searched for its objects only
  // after another frame.
  f.t.runner.Step();
  EXPECT_EQ(f.t.runner.Find("Goblin"), nullptr);
  EXPECT_EQ(f.t.runner.Find("EnemyStatusBar"), nullptr);
}

TEST(EnemyBarTest, HitToExactlyZeroKills) {
  CombatScene f;
  f.Enemy(12);
  EXPECT_EQ(f.enemyBar->EnemyBeAttack(-11), 11);
  EXPECT_EQ(f.EnemyHp(), 1);
  EXPECT_EQ(f.enemyBar->EnemyBeAttack(-1), 1);
  EXPECT_TRUE(f.enemyBar->IsEnemyDie());
}

// Only damage kills: a change that heals, even past the maximum, leaves the enemy standing at
// most at its maximum and counts as no damage taken.
TEST(EnemyBarTest, AHitThatHealsNeverKillsAndTakesNothing) {
  struct Case {
    int hpBefore;  // of 16
    int value;
    int hpAfter;
    int answer;
  };
  // 11 healed by 10 would be 21 and stops at 16. INT_MAX on top of 16 would overflow a plain int
  // sum. The last row is real damage, to show that the answer is then the amount lost.
  const Case cases[] = {
      {16, 5, 16, 0}, {11, 10, 16, 0}, {11, 3, 14, 0}, {16, 0, 16, 0}, {16, INT_MAX, 16, 0}, {11, -4, 7, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hpBefore) + " by " + std::to_string(c.value));
    CombatScene f;
    f.Enemy(16);
    // Brings the health down to the case's start while the maximum stays 16, for example 11 - 16 =
    // -5.
    f.StatusBar().blood->ChangeHealth(c.hpBefore - 16);
    EXPECT_EQ(f.enemyBar->EnemyBeAttack(c.value), c.answer);
    ASSERT_FALSE(f.enemyBar->IsEnemyDie());
    EXPECT_EQ(f.EnemyHp(), c.hpAfter);
    EXPECT_FALSE(f.winPanel->ActiveSelf());
  }
}

// Each hit takes a tenth of the current attack, cut to a whole number: 25 loses 2, 19 loses 1 and
// 10 loses 1. At 9 the tenth is 0.9, which is cut to 0, so the attack stays there. The health of
// 1000 lets the enemy outlive all 18 hits.
TEST(EnemyBarTest, ReduceEnemyAttackAtEveryHitStopsAtNine) {
  CombatScene f(CombatTest::Levels{{static_cast<int>(EquipmentType::ReduceEnemyAttack), 4}});  // parameter 0.1
  f.Enemy(1000, 25);
  std::vector<int> attacks;
  for (int i = 0; i < 18; ++i) {
    f.enemyBar->EnemyBeAttack(-1);
    attacks.push_back(f.StatusBar().attack);
  }
  EXPECT_EQ(attacks, (std::vector<int>{23, 21, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 9, 9, 9, 9, 9}));
}

TEST(EnemyStatusBarTest, AttackNeverBelowZero) {
  CombatScene f;
  f.Enemy(100, 10);
  // ChangeAttack subtracts its argument, the reverse of the sign used for health: 4 lowers 10 to
  // 6, -3 raises it to 9, and 50 stops at 0.
  f.StatusBar().ChangeAttack(4);
  EXPECT_EQ(f.StatusBar().attack, 6);
  f.StatusBar().ChangeAttack(-3);
  EXPECT_EQ(f.StatusBar().attack, 9);
  f.StatusBar().ChangeAttack(50);
  EXPECT_EQ(f.StatusBar().attack, 0);
  EXPECT_EQ(f.StatusBar().attackText->text->text, "0");
}

TEST(EnemyRoundTest, CountAtOneAttacksThenCountsBuffsWhenBack) {
  CombatScene f;
  f.player->SetStatus(0, 50);
  Script::Enemy& enemy = f.Enemy(100, 10, 1);
  f.buffBar->AddBuff(static_cast<int>(BuffType::AddPlayerHurt));  // count 3
  f.enemyBar->HideMoveTableButtonAndActionPropBar();
  // Drops the sounds played so far, so that the counts at the end cover this round alone.
  f.t.media.sounds.clear();

  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.Count(), 5);  // restarted at once
  EXPECT_FALSE(f.StatusBar().Object().ActiveSelf());
  EXPECT_EQ(f.BuffCount(BuffType::AddPlayerHurt), 3);
  // The fighter's attribute falling from 50 to 40 marks the moment of the hit. The enemy is still
  // at the attack marker then, so the buffs have not counted down and the button is still hidden.
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return f.player->Attribute() == 40; }, 3));
  EXPECT_EQ(enemy.Object().WorldPosition().x, CombatTest::EnemyAttackMarker.x);
  EXPECT_EQ(f.BuffCount(BuffType::AddPlayerHurt), 3);
  EXPECT_FALSE(f.moveButton->ActiveSelf());

  f.RunEnemyAttack();
  EXPECT_EQ(enemy.Object().WorldPosition(), enemy.enemyIdlePosition);
  EXPECT_EQ(f.BuffCount(BuffType::AddPlayerHurt), 2);
  EXPECT_TRUE(f.moveButton->ActiveSelf());
  EXPECT_TRUE(f.propBar->ActiveSelf());
  EXPECT_TRUE(f.StatusBar().Object().ActiveSelf());
  EXPECT_EQ(f.t.media.CountOf("Audio/move.wav"), 1u);
  EXPECT_EQ(f.t.media.CountOf("Audio/attack.wav"), 1u);
  EXPECT_EQ(f.player->Attribute(), 40);  // one hit only
}

// The fighter's hit starts the trailing bar's slide; the enemy's attack that follows hides the
// status bar and cuts the slide short, and the enemy's return puts the trailing bar on the fill.
TEST(EnemyRoundTest, ReturnPutsTheTrailingBarOnTheHealth) {
  CombatScene f;
  f.player->SetStatus(0, 50);
  f.Enemy(100, 10, 1);
  Blood& blood = *f.StatusBar().blood;
  // The hit of 50 halves the health of 100, and the round that follows takes the count from 1 to
  // 0, which sends the enemy off.
  f.PlayerAttack();
  ASSERT_FALSE(f.StatusBar().Object().ActiveSelf());  // the enemy is on its way
  ASSERT_FLOAT_EQ(blood.hpImg->fillAmount, 0.5f);
  f.t.runner.RunFor(0.3);                          // the enemy still pauses before its hit
  EXPECT_GT(blood.hpEffectImg->fillAmount, 0.9f);  // stopped where the bar was hidden

  f.RunEnemyAttack();
  EXPECT_TRUE(f.StatusBar().Object().ActiveSelf());
  EXPECT_FLOAT_EQ(blood.hpEffectImg->fillAmount, 0.5f);
  EXPECT_EQ(f.player->Attribute(), 40);
}

TEST(EnemyRoundTest, CountAtThreeShowsTheControlsAtOnce) {
  CombatScene f;
  f.Enemy(100, 10, 3);
  f.buffBar->AddBuff(static_cast<int>(BuffType::AddPlayerHurt));
  f.enemyBar->HideMoveTableButtonAndActionPropBar();
  // The count only drops from 3 to 2, so there is no walk to wait for: buffs count down and the
  // controls return before this call ends.
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.BuffCount(BuffType::AddPlayerHurt), 2);
  EXPECT_TRUE(f.moveButton->ActiveSelf());
  EXPECT_TRUE(f.propBar->ActiveSelf());
  EXPECT_FALSE(f.enemyBar->GetEnemy()->IsAttacking());
}

TEST(EnemyRoundTest, AfterTheDeathOnlyBuffsCountDown) {
  CombatScene f;
  f.Enemy(5);
  f.buffBar->AddBuff(static_cast<int>(BuffType::AddPlayerHurt));
  f.enemyBar->HideMoveTableButtonAndActionPropBar();
  // The kill comes before the round, which then finds no enemy. Buffs still go from 3 to 2, but
  // the controls stay hidden.
  f.enemyBar->EnemyBeAttack(-10);
  f.enemyBar->EnemyStartRound();
  EXPECT_EQ(f.BuffCount(BuffType::AddPlayerHurt), 2);
  EXPECT_FALSE(f.moveButton->ActiveSelf());
  EXPECT_FALSE(f.propBar->ActiveSelf());
}

TEST(EnemyRoundTest, AddEnemyAttackTimeDelaysTheAttack) {
  CombatScene f;
  f.Enemy(100, 10, 2);
  f.enemyBar->AddEnemyAttackTime(3);
  EXPECT_EQ(f.Count(), 5);
  // 5 - 6 leaves the count at -1. A round that waited for exactly 0 would never attack from there,
  // so a count below 0 has to set off the attack too, and it restarts at 5 as usual.
  f.enemyBar->AddEnemyAttackTime(-6);
  f.enemyBar->EnemyStartRound();  // count -1 before the round: attacks at once
  EXPECT_TRUE(f.enemyBar->GetEnemy()->IsAttacking());
  EXPECT_EQ(f.Count(), 5);
}

}  // namespace
