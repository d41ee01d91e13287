/*
 * Works out the change from the enemy's attack at the moment of use and hands it to the status
 * bar.
 */
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ReduceEnemyAttack.h"

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ReduceEnemyAttack::Effect(PlayerAction action) {
  Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  // No enemy bar, no enemy and no status bar all end as null here; the prop is still used up.
  if (EnemyStatusBar* statusBar = enemy ? enemy->enemyStatusBar.Get() : nullptr)
    statusBar->ChangeAttack(Tool::Scaled(Parameter(0), statusBar->attack));
  else
    Engine::Log::Warning(Describe() + ": no enemy standing; no attack is lowered");
  action.End();
  DestroySelf();
}

}  // namespace Script::Prop
