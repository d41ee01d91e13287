/*
 * Heals the standing enemy by a share of its maximum health: p0 0.5 with maxHp 250 asks for 125,
 * whatever health is left.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/RecoverEnemyHp.h"

#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void RecoverEnemyHp::Effect() {
  Blood* blood = GetEnemyBlood();
  if (!blood) return NothingToDo("enemy");
  blood->ChangeHealth(Tool::Scaled(P0(), blood->maxHp));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
