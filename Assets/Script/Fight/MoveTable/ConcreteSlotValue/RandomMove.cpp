/*
 * Sends the marker a random distance forward or backward.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomMove.h"

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Engine/Game.h"

namespace Script::MoveTable::ConcreteSlotValue {

void RandomMove::StopEffect() {
  Engine::Random& random = GetGame().Rand();
  bool forward = random.Range(0, 2) == 1;  // the direction is drawn first
  // Range leaves out its upper bound, so this draws 1 to 6, and a distance of 0 cannot occur.
  int distance = random.Range(1, 7);
  rucksack->MoveTurnTable(forward ? distance : -distance);
}

}  // namespace Script::MoveTable::ConcreteSlotValue
