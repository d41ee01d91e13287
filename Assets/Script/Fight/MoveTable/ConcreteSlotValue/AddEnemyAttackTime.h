// AddEnemyAttackTime: delays the enemy's attack; the rounds and prices by level come from its lists.
#pragma once
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class AddEnemyAttackTime : public CanUpgradeSlotValue {
 public:
  void StopEffect(PlayerAction action) override;
  void Upgrade(int upgradeLevel) override;
  float GetNowParameter() override;
  float GetNextParameter() override;
  int GetNowMoney() override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
