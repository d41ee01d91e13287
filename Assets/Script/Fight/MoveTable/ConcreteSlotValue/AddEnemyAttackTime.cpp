/*
 * Delays the enemy's attack by the current level's entry in the parameter list, cut to whole
 * rounds. The getters truncate as well, so the number they report is the delay applied.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttackTime.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

float AddEnemyAttackTime::GetNowParameter() { return static_cast<float>(Tool::Trunc(PropParameter(nowLevel))); }

// Reads the entry after the current level, so it has a meaning only below the top level.
float AddEnemyAttackTime::GetNextParameter() { return static_cast<float>(Tool::Trunc(PropParameter(nowLevel + 1))); }

int AddEnemyAttackTime::GetNowMoney() { return MoneyParameter(nowLevel); }

void AddEnemyAttackTime::Upgrade(int upgradeLevel) { RaiseLevel(upgradeLevel); }

void AddEnemyAttackTime::StopEffect(PlayerAction action) {
  // Without an enemy the delay is skipped, but the action still ends.
  if (enemyBar->GetEnemy()) enemyBar->AddEnemyAttackTime(Tool::Trunc(GetNowParameter()));
  action.End();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
