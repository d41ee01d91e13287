#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddMoney.h"

#include "Assets/Script/Fight/Player.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddMoney::StopEffect() {
  if (player) player->ChangeMoney(TruncToInt(PropParameter(0) * static_cast<float>(player->Attribute())));
  EnemyStartRound();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
