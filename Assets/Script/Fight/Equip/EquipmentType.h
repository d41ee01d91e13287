// EquipmentType: the kinds of equipment; a kind's value is its position in the id-sorted
// equipment list and the index of its saved level.
#pragma once

namespace Script::Equip {

enum class EquipmentType {
  AddMoneyByMove = 0,
  AddPlayerHurt = 1,
  ReduceEnemyHurt = 2,
  ReduceEnemyAttack = 3,
  AddPlayerAttributeByAttack = 4,
  AddMoneyByAttack = 5,
  AddMoneyByBeAttack = 6,
};

}  // namespace Script::Equip
