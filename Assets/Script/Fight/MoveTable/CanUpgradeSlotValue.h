// CanUpgradeSlotValue: the base of the slot values the player upgrades with money (Add,
// AddEnemyAttackTime, Multiplication). Its panel is the upgrade panel.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable {

class CanUpgradeSlotValue : public SlotValue {
 public:
  // Changes the picture to the level `upgradeLevel` above; the kind raises nowLevel itself.
  void Upgrade(int upgradeLevel) override;
  // Hands this value to the board's upgrade panel (or its maximum-level face).
  void ShowUI() override;

  // At creation (when the factory adds the kind, before any field is set): the value becomes
  // upgradable.
  CanUpgradeSlotValue() { slotType = SlotValueType::CanUpgrade; }

  virtual float GetNowParameter() { return static_cast<float>(Parameter); }
  virtual float GetNextParameter() { return 0; }
  virtual int GetNowMoney() { return Money; }
  Engine::Picture GetNowSprite() const { return Photo(nowLevel); }
  Engine::Picture GetNextSprite() const { return Photo(nowLevel + 1); }  // only asked below the top level
  // No further level exists.
  bool IsMax() const { return nowLevel + 1 >= PhotoCount(); }

 protected:
  // Raising by `level` would pass the last level.
  bool IsMax(int level) const { return level + nowLevel >= PhotoCount(); }
  // The kinds' upgrade, all or nothing: false (and no change) for a raise of 0 or less or one
  // that would pass the last level; otherwise the picture of the new level, then the level.
  bool RaiseLevel(int upgradeLevel);

  int Parameter = 0;  // the effect value of kinds that keep it as a number
  int Money = 0;      // the price of the next upgrade of those kinds
};

}  // namespace Script::MoveTable
