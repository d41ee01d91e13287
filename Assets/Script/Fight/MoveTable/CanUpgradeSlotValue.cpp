#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"

namespace Script::MoveTable {

void CanUpgradeSlotValue::Upgrade(int upgradeLevel) {
  int level = nowLevel + upgradeLevel;
  if (level >= 0 && level < PhotoCount()) ChangeSprite(Photo(level));
}

void CanUpgradeSlotValue::ShowUI() {
  if (rucksack && rucksack->upgradeUI) rucksack->upgradeUI->ShowUI(this);
}

}  // namespace Script::MoveTable
