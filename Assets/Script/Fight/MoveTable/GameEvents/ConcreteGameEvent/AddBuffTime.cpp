/*
 * Lengthens the fighter's buffs by p0 cut to whole rounds; without a buff bar it only writes a log
 * line.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddBuffTime.h"

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void AddBuffTime::Effect() {
  Buff::BuffBar* buffs = GetBuffBar();
  if (!buffs) return NothingToDo("buff bar");
  buffs->AddAllBuffTime(Tool::Trunc(P0()));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
