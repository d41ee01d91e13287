/*
 * Hands the turn's action to the shop panel, which from then on holds it; with no panel set, the
 * action is ended at once instead.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Shop.h"

#include <utility>

#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/Log.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Shop::StopEffect(PlayerAction action) {
  if (!showPropBar) {
    Engine::Log::Error(Describe() + ": no shop panel is set; the turn passes");
    action.End();
    return;
  }
  // The shop's closing starts the enemy's round.
  showPropBar->Object().SetActive(true);
  showPropBar->PutShopItem(std::move(action));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
