/*
 * Gives the fighter one fixed buff, passing its BuffType as the int AddBuff is called with; the
 * record's parameters are not read.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/ReducePlayerHurt.h"

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Buff/BuffType.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void ReducePlayerHurt::Effect() {
  Buff::BuffBar* buffs = GetBuffBar();
  if (!buffs) return NothingToDo("buff bar");
  buffs->AddBuff(static_cast<int>(Buff::BuffType::ReducePlayerHurt));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
