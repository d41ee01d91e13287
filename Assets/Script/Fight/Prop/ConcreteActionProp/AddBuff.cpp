/*
 * Turns the first parameter into a whole buff id for the buff bar, and ends the action even when
 * no bar is set.
 */
#include "Assets/Script/Fight/Prop/ConcreteActionProp/AddBuff.h"

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Log.h"

namespace Script::Prop {

void AddBuff::Effect(PlayerAction action) {
  if (buffBar)
    buffBar->AddBuff(Tool::Trunc(Parameter(0)));
  else
    Engine::Log::Error(Describe() + ": no buff bar is set; no buff is given");
  action.End();
  DestroySelf();
}

}  // namespace Script::Prop
