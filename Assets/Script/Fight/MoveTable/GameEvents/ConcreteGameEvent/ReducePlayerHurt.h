// ReducePlayerHurt: the fighter gains the ReducePlayerHurt buff, or has its count renewed.
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class ReducePlayerHurt : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
