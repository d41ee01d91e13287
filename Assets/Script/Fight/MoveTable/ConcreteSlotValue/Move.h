// Move: moves the marker again by a fixed distance (p0; negative moves backward).
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class Move : public SlotValue {
 public:
  void OnStart() override;  // drawn smaller than the other values
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
