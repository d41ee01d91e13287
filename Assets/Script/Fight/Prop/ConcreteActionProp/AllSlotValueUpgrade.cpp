/*
 * Gathers the board's CanUpgrade values into a list and raises each one, then ends the action
 * whether or not there was a board.
 */
#include "Assets/Script/Fight/Prop/ConcreteActionProp/AllSlotValueUpgrade.h"

#include <vector>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Log.h"

namespace Script::Prop {

void AllSlotValueUpgrade::Effect(PlayerAction action) {
  if (rucksack) {
    // Collected first, then upgraded, in board order.
    std::vector<MoveTable::SlotValue*> upgradable;
    for (MoveTable::SlotValue* value : rucksack->GetAllSlotValue())
      if (value && value->slotType == MoveTable::SlotValueType::CanUpgrade) upgradable.push_back(value);
    // Read once for the whole list: a missing parameter logs a single warning and gives 0 levels
    // to each value.
    const int levels = Tool::Trunc(Parameter(0));
    for (MoveTable::SlotValue* value : upgradable) value->Upgrade(levels);
  } else {
    Engine::Log::Error(Describe() + ": no board is set; nothing is upgraded");
  }
  action.End();
  DestroySelf();
}

}  // namespace Script::Prop
