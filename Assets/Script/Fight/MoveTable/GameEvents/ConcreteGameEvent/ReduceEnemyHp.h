// ReduceEnemyHp: the enemy loses trunc(p0 x currentHp) health through the same path as a hit, but nobody is paid for
// it.
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class ReduceEnemyHp : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
