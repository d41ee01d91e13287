/*
 * Pays the fighter a share of its attribute: p0 0.5 at attribute 25 pays 12.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddMoneyByAttribute.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void AddMoneyByAttribute::Effect() {
  Player* player = GetPlayer();
  if (!player) return NothingToDo("fighter");
  // The turn is not ended here; the slot that drew the event does that after Effect returns.
  player->ChangeMoney(Tool::Scaled(P0(), player->Attribute()));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
