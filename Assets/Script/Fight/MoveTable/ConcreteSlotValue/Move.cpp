/*
 * Sends the marker on by p0 cut to a whole number of slots.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Move.h"

#include <utility>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Move::OnStart() { Object().localScale = {0.7f, 0.7f, 0}; }

void Move::StopEffect(PlayerAction action) {
  // The action is handed on with the move, not ended here.
  rucksack->MoveTurnTable(Tool::Trunc(PropParameter(0)), std::move(action));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
