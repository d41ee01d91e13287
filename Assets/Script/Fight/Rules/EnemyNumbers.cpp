/*
 * Keeps an enemy's health, countdown and attack within the int range by forming each sum in 64
 * bits first.
 */
#include "Assets/Script/Fight/Rules/EnemyNumbers.h"

#include <algorithm>
#include <cstdint>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::Rules {

int EnemyHealth::Change(int value) {
  int64_t n = static_cast<int64_t>(currentHp) + value;
  if (n <= 0) return -1;  // fatal: the caller acts on it, the health stays as it was
  currentHp = static_cast<int>(std::min<int64_t>(n, maxHp));
  return n > maxHp ? Tool::Saturate(static_cast<int64_t>(maxHp) - n) : 0;
}

void EnemyHealth::ChangeMax(int value) {
  maxHp = Tool::Saturate(static_cast<int64_t>(maxHp) + value);
  // A raised maximum lifts the current health equally; a lowered one only trims the excess, so 50
  // of 100 changed by -30 stays 50.
  if (value > 0)
    currentHp = Tool::Saturate(static_cast<int64_t>(currentHp) + value);
  else if (maxHp < currentHp)
    currentHp = maxHp;
}

void Countdown::Start(int theTime) {
  _nowTime = theTime;
  time = theTime;
}

bool Countdown::CountDown() {
  _nowTime = Tool::Saturate(static_cast<int64_t>(_nowTime) - 1);
  return _nowTime <= 0;
}

void Countdown::Lengthen(int value) { _nowTime = Tool::Saturate(static_cast<int64_t>(_nowTime) + value); }

// A positive value weakens the attack (10 and 3 give 7), a negative one strengthens it.
int ChangedAttack(int attack, int value) { return std::max(Tool::Saturate(static_cast<int64_t>(attack) - value), 0); }

}  // namespace Script::Rules
