// RandomMove: moves the marker 1 to 6 slots in a random direction.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class RandomMove : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
