/*
 * Moves the player's action into the board's Stop, so ending it is no longer this prop's job;
 * without a board it ends the action itself.
 */
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ActivateNowSlotValue.h"

#include <utility>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ActivateNowSlotValue::Effect(PlayerAction action) {
  if (rucksack) {
    rucksack->Stop(std::move(action));
  } else {
    Engine::Log::Error(Describe() + ": no board is set; nothing takes effect, the turn passes");
    action.End();
  }
  DestroySelf();
}

}  // namespace Script::Prop
