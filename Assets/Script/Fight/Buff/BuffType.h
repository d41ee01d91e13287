// BuffType: the kinds of buff; a kind's value is the id of its BuffData record.
#pragma once

namespace Script::Buff {

enum class BuffType {
  FreeUpgradeByStop = 0,
  AddPlayerHurt = 1,
  AddMoneyByMove = 2,
  Defense = 3,
  MoveSlow = 4,
  ReducePlayerHurt = 5,
};

}  // namespace Script::Buff
