/*
 * Has the event bar apply an event and keeps that event's record, so that ShowUI can explain it
 * afterwards.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomGameEvent.h"

#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"

namespace Script::MoveTable::ConcreteSlotValue {

void RandomGameEvent::StopEffect(PlayerAction action) {
  // When no event comes back, the one remembered before stays.
  if (GameEvents::GameEvent* event = gameEventBar->Effect(action)) _gameEvent = event->Data;
  action.End();
}

// Finds the record again by its id. An unknown id leaves nothing remembered; if two events share
// an id, the last one wins, as the loop runs on.
void RandomGameEvent::RememberEvent(int recordId) {
  _gameEvent = nullptr;
  if (!gameEventBar) return;
  for (const auto& event : gameEventBar->GameEventList)
    if (event && event->Data && event->Data->id == recordId) _gameEvent = event->Data;
}

void RandomGameEvent::ShowUI() {
  // Shows nothing until an event has been remembered.
  if (_gameEvent && rucksack && rucksack->gameEventUI) rucksack->gameEventUI->ShowUI(_gameEvent->explain);
}

}  // namespace Script::MoveTable::ConcreteSlotValue
