// AddBuffTime: every buff the fighter holds gains trunc(p0) rounds; 0 or less changes nothing.
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class AddBuffTime : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
