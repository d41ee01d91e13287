/*
 * Heals the standing enemy, puts its attack off by two rounds and ends the action.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyHp.h"

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddEnemyHp::StopEffect(PlayerAction action) {
  // Between two levels no enemy stands.
  if (Enemy* enemy = enemyBar->GetEnemy()) {
    Blood& blood = *enemy->enemyStatusBar->blood;
    // The share is of maximum health, not of what is left: 0.25 with a maxHp of 200 heals 50.
    blood.ChangeHealth(Tool::Scaled(PropParameter(0), blood.maxHp));
    enemyBar->AddEnemyAttackTime(2);
  }
  // Stands outside the test so that the action ends even when there is no enemy.
  action.End();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
