/*
 * Opens and stocks the shop panel, leaving the turn to wait for it.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Shop.h"

#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/Log.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Shop::StopEffect() {
  if (!showPropBar) {
    Engine::Log::Error(Describe() + ": no shop panel is set; the turn passes");
    // With no panel there is no closing to start the enemy's round, so it must start here or the
    // fight would stall.
    EnemyStartRound();
    return;
  }
  // The shop's closing starts the enemy's round.
  showPropBar->Object().SetActive(true);
  showPropBar->PutShopItem();
}

}  // namespace Script::MoveTable::ConcreteSlotValue
