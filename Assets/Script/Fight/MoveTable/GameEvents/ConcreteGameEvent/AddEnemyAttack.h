// AddEnemyAttack: the enemy's attack rises by trunc(p0 x attack).
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class AddEnemyAttack : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
