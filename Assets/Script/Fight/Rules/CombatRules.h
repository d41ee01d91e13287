// CombatRules: the fight's formulas, with no scene behind them: what the fighter's hit does, what
// the enemy's hit costs, and how each level's enemy grows. The components look up the equipment
// and buffs that apply and hand their parameters in; a modifier that does not apply is empty.
//
// The arithmetic is the game's (Tool/Arithmetic.h): a parameter times a number is formed in
// 32-bit floats and truncated toward zero, and sums saturate at the int range.
#pragma once
#include <optional>

namespace Script::Rules {

using Modifier = std::optional<float>;

// The modifiers of the fighter's hit, each the parameter of what applies.
struct HitModifiers {
  Modifier addMoneyByAttack;            // equipment: money for every hit
  Modifier addPlayerAttributeByAttack;  // equipment: attribute for every hit
  Modifier addPlayerHurt;               // equipment: more damage
  Modifier buffAddPlayerHurt;           // buff: more damage
  Modifier buffReducePlayerHurt;        // buff: less damage
};

// What the fighter's hit with attribute `attribute` does, before the enemy takes it.
struct Hit {
  int money = 0;      // gained before the hit lands
  int attribute = 0;  // gained before the hit lands
  int value = 0;      // the change of the enemy's health (negative)
};
Hit FighterHit(int attribute, const HitModifiers& modifiers);

// The modifiers of the enemy's hit on the fighter.
struct GuardModifiers {
  bool defense = false;         // buff: the hit does nothing
  Modifier reduceEnemyHurt;     // equipment: a part of the hit is taken off
  Modifier addMoneyByBeAttack;  // equipment: money for being hit
};

// What the enemy's hit of `value` (the change of the attribute, -attack) does to the fighter.
struct Guarded {
  int money = 0;      // gained first
  int attribute = 0;  // the change of the attribute (0 or negative)
};
Guarded EnemyHit(int value, const GuardModifiers& modifiers);

// How much the equipment `ReduceEnemyAttack` with that parameter takes off an enemy's attack of
// `attack` at each of the fighter's hits (never a negative amount).
int ReducedEnemyAttack(float parameter, int attack);

// An enemy's health at a level: 16 for the first two levels, then 2^(level + 4).
int EnemyHp(int level);

// The attack of each new enemy: 1.2 times the last enemy's attack (the fighter's attribute for the
// first), times the record's attackMultiplyingPower.
class EnemyGrowth {
 public:
  int NextAttack(int fighterAttribute, float attackMultiplyingPower);
  // The attack the next enemy grows from; 0 means the fighter's attribute.
  int previous = 0;
};

}  // namespace Script::Rules
