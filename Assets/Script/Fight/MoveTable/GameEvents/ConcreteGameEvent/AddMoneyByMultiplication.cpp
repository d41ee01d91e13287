#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddMoneyByMultiplication.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void AddMoneyByMultiplication::Effect() {
  Player* player = GetPlayer();
  if (!player) return NothingToDo("fighter");
  // Saturates: a large purse times a share stays at the int range instead of wrapping round.
  player->ChangeMoney(Tool::Scaled(P0(), player->Money()));
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
