#include "Assets/Script/Fight/Prop/ConcreteActionProp/ConcreteDice.h"

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ConcreteDice::Effect() {
  if (rucksack)
    rucksack->MoveTurnTable(Tool::Trunc(Parameter(0)));
  else
    Engine::Log::Error(Describe() + ": no board is set; the marker does not move");
  DestroySelf();
}

}  // namespace Script::Prop
