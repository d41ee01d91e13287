/*
 * Draws a direction and then a distance of 1 to 6, and hands them to the board's marker as one
 * signed distance together with the action.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomMove.h"

#include <utility>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Engine/Game.h"

namespace Script::MoveTable::ConcreteSlotValue {

void RandomMove::StopEffect(PlayerAction action) {
  Engine::Random& random = GetGame().Rand();
  bool forward = random.Range(0, 2) == 1;  // the direction is drawn first
  int distance = random.Range(1, 7);
  rucksack->MoveTurnTable(forward ? distance : -distance, std::move(action));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
