// RucksackSlot: one cell of the board's ring: a selection sign, a background picture and the
// slot value placed in it.
#pragma once
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {
class EnemyBar;
}

namespace Script::MoveTable {

class Rucksack;
class SlotValue;

class RucksackSlot : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> beSelectSign;  // shown while the marker is on this slot
  Engine::Ref<Engine::Image> sprite;              // the cell's background
  Engine::Ref<SlotValue> slotValue;

  void Init(Rucksack* rucksack, EnemyBar* enemyBar, int position);
  // Makes the value's object a child of this cell; the board fills each slot once.
  void SetValue(SlotValue* value);
  void BeSelect();
  void NoSelect();
  void Stop();
  void ShowUI();
  // No slot value has been placed in this cell (the sign and picture children do not count).
  bool IsEmpty() const;

  int NowPosition() const { return _nowPosition; }

 private:
  int _nowPosition = 0;
  Engine::Ref<EnemyBar> _enemyBar;
  Engine::Ref<Rucksack> _rucksack;
};

}  // namespace Script::MoveTable
