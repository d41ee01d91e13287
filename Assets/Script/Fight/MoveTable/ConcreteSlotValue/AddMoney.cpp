/*
 * Pays a share of the fighter's attribute as money, then ends the action: 0.5 of an attribute of
 * 40 pays 20.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddMoney.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void AddMoney::StopEffect(PlayerAction action) {
  player->ChangeMoney(Tool::Scaled(PropParameter(0), player->Attribute()));
  action.End();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
