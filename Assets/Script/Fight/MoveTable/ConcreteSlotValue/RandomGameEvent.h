// RandomGameEvent: applies a random board event; its panel explains the last event drawn here.
#pragma once
#include <memory>

#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class RandomGameEvent : public SlotValue {
 public:
  void StopEffect(PlayerAction action) override;
  // The board's event panel with the explanation of the last event drawn here; nothing before.
  void ShowUI() override;
  // The record of the last event drawn here; none before the first.
  const std::shared_ptr<const Data::GameEventData>& LastEvent() const { return _gameEvent; }
  // The last event drawn as it was when the run was kept: the bar's event of that record id.
  void RememberEvent(int recordId);

 private:
  // The event drawn the last time the marker stopped here, kept by its record: the events are
  // plain objects of the event bar, and the record outlives every scene.
  std::shared_ptr<const Data::GameEventData> _gameEvent;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
