// Add: gives the fighter attribute; upgraded by doubling what it gives and its price.
#pragma once
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class Add : public CanUpgradeSlotValue {
 public:
  Add() {  // at creation: gives 2, the first upgrade costs 2
    Parameter = 2;
    Money = 2;
  }
  void StopEffect(PlayerAction action) override;
  void Upgrade(int upgradeLevel) override;
  float GetNowParameter() override { return static_cast<float>(Parameter); }
  float GetNextParameter() override { return static_cast<float>(Parameter) * 2.0f; }
  int GetNowMoney() override { return Money; }
};

}  // namespace Script::MoveTable::ConcreteSlotValue
