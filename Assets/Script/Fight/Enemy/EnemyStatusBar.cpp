/*
 * Keeps an enemy's attack and the number shown for it in step: both setters store the new value in
 * `attack` first, then show that stored value.
 */
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"

#include <algorithm>
#include <cstdint>

#include "Assets/Script/Fight/Rules/EnemyNumbers.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"

namespace Script {

// attackText only shows the attack; the rules read `attack` itself.
void EnemyStatusBar::OnCreate() {
  // attackText is left out of the check because the setters work without it.
  Tool::CheckRequired("EnemyStatusBar", {{"blood", blood}, {"attackTimer", attackTimer}});
}

void EnemyStatusBar::ChangeAttack(int value) {
  attack = Rules::ChangedAttack(attack, value);
  if (attackText) attackText->ShowText(attack);
}

void EnemyStatusBar::SetAttack(int value) {
  attack = value;
  if (attackText) attackText->ShowText(attack);
}

}  // namespace Script
