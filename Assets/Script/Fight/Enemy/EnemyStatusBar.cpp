#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Assets/Script/Fight/TextUI.h"

namespace Script {

void EnemyStatusBar::ChangeAttack(int value) {
  int64_t lowered = static_cast<int64_t>(attack) - value;
  attack = static_cast<int>(std::clamp<int64_t>(lowered, 0, INT_MAX));
  if (attackText) attackText->ShowText(attack);
}

void EnemyStatusBar::SetAttack(int value) {
  attack = value;
  if (attackText) attackText->ShowText(attack);
}

}  // namespace Script
