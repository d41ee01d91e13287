// AddPlayerAttribute: the fighter's attribute changes by trunc(p0 x attribute); a loss to 0 or below loses the fight.
#pragma once
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

class AddPlayerAttribute : public GameEvent {
 public:
  void Effect() override;
};

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
