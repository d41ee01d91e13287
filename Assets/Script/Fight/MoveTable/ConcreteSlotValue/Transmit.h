// Transmit: moves the marker forward 0 to 15 slots (0 takes effect here again).
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class Transmit : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
