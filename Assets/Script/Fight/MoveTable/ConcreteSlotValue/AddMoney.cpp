/*
 * Pays the fighter by its attribute, then starts the enemy's round; p0 0.5 at attribute 30 pays
 * 15.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddMoney.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddMoney::StopEffect() {
  player->ChangeMoney(Tool::Scaled(PropParameter(0), player->Attribute()));
  EnemyStartRound();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
