// RecoverEnemyHp: the enemy heals by trunc(p0 x maxHp), never above maxHp.
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class RecoverEnemyHp : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
