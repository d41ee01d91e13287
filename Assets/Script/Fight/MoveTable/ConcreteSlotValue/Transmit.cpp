/*
 * Draws a forward distance of 0 to 15, always less than a lap of the 16-slot ring, and passes the
 * action along.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Transmit.h"

#include <utility>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Engine/Game.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Transmit::StopEffect(PlayerAction action) {
  int distance = GetGame().Rand().Range(0, 16);  // 0 takes effect here again
  rucksack->MoveTurnTable(distance, std::move(action));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
