/*
 * Has the prop bar lose a prop, leaving the choice to the bar; without a bar it only writes a log
 * line.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/DestroyActionProp.h"

#include "Assets/Script/Fight/Prop/ActionPropBar.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void DestroyActionProp::Effect() {
  Prop::ActionPropBar* props = GetActionPropBar();
  if (!props) return NothingToDo("prop bar");
  props->DestroyProp();
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
