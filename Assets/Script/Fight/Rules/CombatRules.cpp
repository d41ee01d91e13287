/*
 * Computes hits and enemy growth from plain numbers; damage travels as a negative change, so the
 * signs matter throughout.
 */
#include "Assets/Script/Fight/Rules/CombatRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::Rules {

Hit FighterHit(int a, const HitModifiers& m) {
  Hit hit;
  if (m.addMoneyByAttack) hit.money = Tool::Scaled(*m.addMoneyByAttack, a);
  if (m.addPlayerAttributeByAttack) hit.attribute = Tool::Scaled(*m.addPlayerAttributeByAttack, a);
  int64_t bonus = 0;
  // Scaled from -a to match the sign of damage: attribute 10 with parameter 0.5 gives -5, and the
  // hit becomes -15.
  if (m.addPlayerHurt) bonus = Tool::Scaled(*m.addPlayerHurt, -a);
  if (m.buffAddPlayerHurt) bonus += Tool::Scaled(*m.buffAddPlayerHurt, -a);
  if (m.buffReducePlayerHurt) bonus -= Tool::Scaled(*m.buffReducePlayerHurt, -a);
  hit.value = Tool::Saturate(bonus - a);
  return hit;
}

Guarded EnemyHit(int value, const GuardModifiers& m) {
  int v = m.defense ? 0 : value;
  // A parameter of 0.5 turns -10 into -5; the cap at 0 keeps a parameter above 1 from turning the
  // hit into a gain.
  if (m.reduceEnemyHurt) v = std::min(Tool::Saturate(static_cast<int64_t>(v) - Tool::Scaled(*m.reduceEnemyHurt, v)), 0);
  Guarded out;
  // Uses the hit after defense and reduction, so a fully blocked one earns no money.
  if (m.addMoneyByBeAttack) out.money = -Tool::Scaled(*m.addMoneyByBeAttack, v);
  out.attribute = v;
  return out;
}

int ReducedEnemyAttack(float parameter, int attack) { return std::max(Tool::Scaled(parameter, attack), 0); }

int EnemyHp(int level) {
  if (level < 2) return 16;
  double hp = std::pow(2.0, static_cast<double>(level) + 4.0);
  return hp >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(hp);
}

int EnemyGrowth::NextAttack(int fighterAttribute, float attackMultiplyingPower) {
  // The fifth is an integer division: 10 grows to 12, but a base below 5 gains nothing from it.
  int64_t base = previous != 0 ? previous : fighterAttribute;
  float product = static_cast<float>(base + base / 5) * attackMultiplyingPower;
  previous = Tool::Trunc(product);
  return previous;
}

}  // namespace Script::Rules
