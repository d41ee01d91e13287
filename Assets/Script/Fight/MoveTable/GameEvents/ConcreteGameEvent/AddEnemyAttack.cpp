#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddEnemyAttack.h"

#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void AddEnemyAttack::Effect() {
  EnemyStatusBar* status = GetEnemyStatusBar();
  if (!status) return NothingToDo("enemy");
  // ChangeAttack lowers by its argument, so a rise is given negated.
  status->ChangeAttack(-Tool::Scaled(P0(), status->attack));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
