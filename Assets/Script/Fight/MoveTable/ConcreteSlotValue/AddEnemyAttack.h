// AddEnemyAttack: strengthens the enemy's attack by a fraction (p0) and delays its attack one round.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class AddEnemyAttack : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
