// GameEventKinds: the ten kinds of board event that an event record names in its `script`, with
// what each reads from its record. The event bar attaches the kinds' makers by these names; the
// record reader checks records against them.
#pragma once
#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Assets/Script/Fight/Tool/KindTable.h"

namespace Data {

class GameEventKinds {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = "Script.MoveTable.GameEvents.ConcreteGameEvent.";

  static const Script::Tool::KindTable<GameEventData>& Table();
};

}  // namespace Data
