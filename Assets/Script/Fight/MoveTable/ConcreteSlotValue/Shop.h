// Shop: opens the shop panel; its closing starts the enemy's round.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class Shop : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
