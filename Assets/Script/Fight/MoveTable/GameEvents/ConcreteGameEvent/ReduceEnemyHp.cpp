#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/ReduceEnemyHp.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void ReduceEnemyHp::Effect() {
  EnemyBar* enemies = GetEnemyBar();
  Blood* blood = GetEnemyBlood();
  if (!enemies || !blood) return NothingToDo("enemy");
  // The answer (the damage taken) is what a hit would pay; a falling rock pays nothing.
  enemies->EnemyBeAttack(-Tool::Scaled(P0(), blood->currentHp));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
