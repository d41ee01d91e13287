/*
 * Raises an upgradable value's level together with its picture, and opens the upgrade panel for
 * it.
 */
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"

namespace Script::MoveTable {

void CanUpgradeSlotValue::Upgrade(int upgradeLevel) {
  int level = nowLevel + upgradeLevel;
  if (level >= 0 && level < PhotoCount()) ChangeSprite(Photo(level));
}

bool CanUpgradeSlotValue::RaiseLevel(int upgradeLevel) {
  if (upgradeLevel <= 0 || IsMax(upgradeLevel)) return false;
  // The qualified call bypasses the kind's override, which calls RaiseLevel itself and would
  // recurse. It runs before nowLevel rises because it adds upgradeLevel to the old level.
  CanUpgradeSlotValue::Upgrade(upgradeLevel);
  nowLevel += upgradeLevel;
  return true;
}

void CanUpgradeSlotValue::ShowUI() { rucksack->upgradeUI->ShowUI(this); }

}  // namespace Script::MoveTable
