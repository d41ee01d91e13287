// AddEnemyHp: heals the enemy by a fraction (p0) of its maximum health and delays its attack two rounds.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class AddEnemyHp : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
