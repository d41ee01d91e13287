#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddPlayerAttribute.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void AddPlayerAttribute::Effect() {
  Player* player = GetPlayer();
  if (!player) return NothingToDo("fighter");
  // ChangeAttribute, not AddAttribute: the slot that drew the event ends the turn itself.
  player->ChangeAttribute(Tool::Scaled(P0(), player->Attribute()));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
