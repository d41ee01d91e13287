#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"

namespace Script::MoveTable::GameEvents {

void GameEvent::Init(std::shared_ptr<const ::Data::GameEventData> data, GameEventBar* theGameEventBar) {
  Data = std::move(data);
  gameEventBar = theGameEventBar;
}

}  // namespace Script::MoveTable::GameEvents
