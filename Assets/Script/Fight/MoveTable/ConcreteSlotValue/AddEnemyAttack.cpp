#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttack.h"

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddEnemyAttack::StopEffect() {
  Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  if (enemy && enemy->enemyStatusBar) {
    EnemyStatusBar& bar = *enemy->enemyStatusBar;
    // ChangeAttack subtracts: a negative change raises the attack.
    bar.ChangeAttack(-TruncToInt(PropParameter(0) * static_cast<float>(bar.attack)));
    enemyBar->AddEnemyAttackTime(1);
  }
  EnemyStartRound();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
