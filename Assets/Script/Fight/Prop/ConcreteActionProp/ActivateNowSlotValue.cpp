/*
 * Hands control on through the board's Stop, so no enemy round is started here; the prop is
 * destroyed last.
 */
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ActivateNowSlotValue.h"

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ActivateNowSlotValue::Effect() {
  if (rucksack)
    rucksack->Stop();
  else
    Engine::Log::Error(Describe() + ": no board is set; nothing takes effect");
  DestroySelf();
}

}  // namespace Script::Prop
