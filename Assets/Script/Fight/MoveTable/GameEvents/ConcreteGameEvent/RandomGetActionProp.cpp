/*
 * Draws a prop from the event bar's pool and adds it to the fighter's prop bar; the first thing
 * found lacking ends the event with a log line.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/RandomGetActionProp.h"

#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/PropPool.h"

namespace Script::MoveTable::GameEvents::ConcreteGameEvent {

void RandomGetActionProp::Effect() {
  Prop::ActionPropBar* props = GetActionPropBar();
  if (!props) return NothingToDo("prop bar");
  // Looked up at each use because the event bar creates its pool only after Init has made the
  // events.
  PropPool* pool = gameEventBar ? gameEventBar->propPool.get() : nullptr;
  if (!pool) return NothingToDo("prop pool");
  auto propData = pool->GetRandomPropData();
  // An empty draw stops here, so AddProp is not handed a null record.
  if (!propData) return NothingToDo("prop of the grade drawn");
  props->AddProp(propData);
}

}  // namespace Script::MoveTable::GameEvents::ConcreteGameEvent
