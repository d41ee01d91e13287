// The fight's numbers with no scene: the fighter's hit and the enemy's hit with their equipment
// and buff modifiers, the money and attribute bounds, and how each level's enemy grows.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Assets/Script/Fight/Rules/EnemyNumbers.h"
#include "Assets/Script/Fight/Rules/FighterStats.h"

namespace {

using namespace Script::Rules;

// A Hit's value is the change to the enemy's health, hence negative, while money and attribute are
// the fighter's gains from the same blow.
TEST(CombatRulesTest, TheFightersHitWithItsModifiers) {
  struct Case {
    const char* what;
    int attribute;
    HitModifiers m;
    Hit expected;
  };
  // Buff shares are summed before they are applied: 10 x (1 + 0.3 - 0.2) = 11, where applying them
  // in turn would give 10.4. Gains are cut to whole numbers: 7 x 0.5 = 3.5 gives 3 and 7 x 0.3 =
  // 2.1 gives 2. The huge hit stops at -INT_MAX, not INT_MIN, so it can still be negated.
  const Case cases[] = {
      {"the attribute alone", 10, {}, {0, 0, -10}},
      {"equipment: half again", 10, {.addPlayerHurt = 0.5f}, {0, 0, -15}},
      {"buffs: +30 % and -20 %", 10, {.buffAddPlayerHurt = 0.3f, .buffReducePlayerHurt = 0.2f}, {0, 0, -11}},
      {"money and attribute for the hit, truncated",
       7,
       {.addMoneyByAttack = 0.5f, .addPlayerAttributeByAttack = 0.3f},
       {3, 2, -7}},
      {"a huge attribute saturates, never wraps", INT_MAX, {.addPlayerHurt = 1.0f}, {0, 0, -INT_MAX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hit hit = FighterHit(c.attribute, c.m);
    EXPECT_EQ(hit.money, c.expected.money);
    EXPECT_EQ(hit.attribute, c.expected.attribute);
    EXPECT_EQ(hit.value, c.expected.value);
  }
}

TEST(CombatRulesTest, TheEnemysHitWithTheFightersGuard) {
  struct Case {
    const char* what;
    int value;
    GuardModifiers m;
    Guarded expected;
  };
  // The incoming value is negative and the result is what reaches the attribute. A reduction of
  // 1.5 would turn -10 into +5, so the result is held at 0. Money is a share of the hit's size, 10
  // x 0.5 = 5, and is paid only when the hit lands.
  const Case cases[] = {
      {"taken whole", -10, {}, {0, -10}},
      {"the defense buff takes it all", -10, {.defense = true}, {0, 0}},
      {"equipment takes 30 % off", -10, {.reduceEnemyHurt = 0.3f}, {0, -7}},
      {"more than all off never heals", -10, {.reduceEnemyHurt = 1.5f}, {0, 0}},
      {"money for being hit", -10, {.addMoneyByBeAttack = 0.5f}, {5, -10}},
      {"no money for a hit the defense took", -10, {.defense = true, .addMoneyByBeAttack = 0.5f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Guarded g = EnemyHit(c.value, c.m);
    EXPECT_EQ(g.money, c.expected.money);
    EXPECT_EQ(g.attribute, c.expected.attribute);
  }
  // The result is the amount to take off the attack, not the attack that is left: 10 x 0.2 = 2.
  EXPECT_EQ(ReducedEnemyAttack(0.2f, 10), 2);
  EXPECT_EQ(ReducedEnemyAttack(-0.5f, 10), 0) << "a negative parameter never raises the attack";
}

TEST(CombatRulesTest, MoneyNeverFallsBelowZeroAndNumbersSaturate) {
  FighterStats stats;
  std::vector<int> money, attribute;
  stats.onMoneyChanged = [&](int m) { money.push_back(m); };
  stats.onAttributeChanged = [&](int a) { attribute.push_back(a); };
  // Set announces both numbers, which is why the lists below begin with 10 and 5.
  stats.Set(10, 5);
  stats.ChangeMoney(-20);
  EXPECT_EQ(stats.Money(), 0);
  stats.ChangeMoney(INT_MAX);
  // The money is already at its ceiling, so this call changes nothing, yet it is still announced.
  stats.ChangeMoney(INT_MAX);
  EXPECT_EQ(stats.Money(), INT_MAX);
  EXPECT_EQ(money, (std::vector<int>{10, 0, INT_MAX, INT_MAX})) << "every change is announced";

  EXPECT_FALSE(stats.Down());
  stats.ChangeAttribute(-5);
  EXPECT_TRUE(stats.Down()) << "0 is down";
  // Unlike money, the attribute has no floor at 0; it goes on down to -INT_MAX.
  stats.ChangeAttribute(-INT_MAX);
  stats.ChangeAttribute(-INT_MAX);
  EXPECT_EQ(stats.Attribute(), -INT_MAX) << "saturated, so negating it stays safe";
  EXPECT_EQ(attribute, (std::vector<int>{5, 0, -INT_MAX, -INT_MAX}));
}

TEST(CombatRulesTest, EachLevelsEnemyGrows) {
  // Levels 0 and 1 share 16. From level 2 on the health is 2 to the power of level + 4: level 3
  // gives 128 and level 26 gives 1 << 30. Level 27 would need 1 << 31, which doesn't fit an int,
  // so it saturates.
  const std::pair<int, int> hp[] = {{0, 16}, {1, 16}, {2, 64}, {3, 128}, {10, 16384}, {26, 1 << 30}, {27, INT_MAX}};
  for (auto [level, expected] : hp) EXPECT_EQ(EnemyHp(level), expected) << "level " << level;

  // Each call depends on the one before, so the order matters. The numbers fit a growth of one
  // fifth, truncated, then the multiplier: 5 gives 6, 6 gives 7 (7.2), 7 gives 8 (8.4) x 2 = 16,
  // and 16 gives 19 (19.2). The multiplied result is what the next enemy grows from.
  EnemyGrowth growth;
  EXPECT_EQ(growth.NextAttack(5, 1.0f), 6) << "the first enemy grows from the fighter's attribute";
  EXPECT_EQ(growth.NextAttack(500, 1.0f), 7) << "later ones from the enemy before";
  EXPECT_EQ(growth.NextAttack(500, 2.0f), 16);
  EXPECT_EQ(growth.NextAttack(500, 0.5f), 9) << "19 x 0.5, truncated";
  // With previous set, the attribute passed in no longer counts: 100 grows to 120 although the
  // fighter has 5.
  growth.previous = 100;  // a resumed run
  EXPECT_EQ(growth.NextAttack(5, 1.0f), 120);
}

TEST(CombatRulesTest, AnEnemysHealthAndCountdown) {
  EnemyHealth health{16, 16};
  EXPECT_EQ(health.Change(-5), 0);
  EXPECT_EQ(health.currentHp, 11);
  // 11 - 11 is exactly 0, which already counts as fatal. The caller has to act on the returned -1,
  // because currentHp doesn't show the death.
  EXPECT_EQ(health.Change(-11), -1) << "fatal";
  EXPECT_EQ(health.currentHp, 11) << "a fatal change leaves the health as it was";
  // 11 + 8 = 19 is capped at 16, and the surplus comes back negated.
  EXPECT_EQ(health.Change(8), -3) << "healed 3 past the maximum";
  EXPECT_EQ(health.currentHp, 16);
  // Lowering the maximum to 10 pulls the current health down with it.
  health.ChangeMax(-6);
  EXPECT_EQ(health.currentHp, 10) << "never more than the maximum";
  health.ChangeMax(4);
  EXPECT_EQ(health.maxHp, 14);
  EXPECT_EQ(health.currentHp, 14) << "a raise heals by as much";

  Countdown count;
  // Start(5) gives exactly five count-downs, with no extra one as a buff has, and the fifth
  // returns true.
  count.Start(5);
  std::vector<bool> attacks;
  for (int i = 0; i < 5; ++i) attacks.push_back(count.CountDown());
  EXPECT_EQ(attacks, (std::vector<bool>{false, false, false, false, true}));
  count.Restart();
  EXPECT_EQ(count.NowTime(), 5);
  count.Lengthen(INT_MAX);
  EXPECT_EQ(count.NowTime(), INT_MAX) << "saturated";

  // The second argument is subtracted, so a positive change weakens the attack.
  EXPECT_EQ(ChangedAttack(10, 3), 7);
  EXPECT_EQ(ChangedAttack(10, -3), 13) << "a negative change raises it";
  EXPECT_EQ(ChangedAttack(10, 30), 0) << "never below 0";
}

}  // namespace
