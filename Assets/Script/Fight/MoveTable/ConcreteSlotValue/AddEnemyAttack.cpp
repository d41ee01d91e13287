#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttack.h"

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddEnemyAttack::StopEffect(PlayerAction action) {
  // Between two levels no enemy stands.
  if (Enemy* enemy = enemyBar->GetEnemy()) {
    EnemyStatusBar& bar = *enemy->enemyStatusBar;
    // ChangeAttack subtracts: a negative change raises the attack.
    bar.ChangeAttack(-Tool::Scaled(PropParameter(0), bar.attack));
    enemyBar->AddEnemyAttackTime(1);
  }
  action.End();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
