#include "Assets/Script/Fight/Prop/ConcreteActionProp/ConcreteDice.h"

#include <utility>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ConcreteDice::Effect(PlayerAction action) {
  if (rucksack) {
    // The marker leaves its slot: that slot's panels go with it, as for the move button.
    rucksack->HideUI();
    rucksack->HideGameEventUI();
    rucksack->MoveTurnTable(Tool::Trunc(Parameter(0)), std::move(action));
  } else {
    Engine::Log::Error(Describe() + ": no board is set; the marker does not move, the turn passes");
    action.End();
  }
  DestroySelf();
}

}  // namespace Script::Prop
