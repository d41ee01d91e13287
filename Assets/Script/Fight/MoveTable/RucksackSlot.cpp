#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable {

// The selection sign and the cell picture only show where the marker is; the ring works without
// them, so each use tests them.

void RucksackSlot::Init(Rucksack* rucksack, EnemyBar* enemyBar, int position) {
  _rucksack = rucksack;
  _enemyBar = enemyBar;
  _nowPosition = position;
}

void RucksackSlot::SetValue(SlotValue* value) {
  if (!value) return;
  Engine::SceneObject& object = value->Object();
  object.SetParent(&Object());
  object.localScale = {1, 1, 1};
  object.localPosition = {0, 0, Object().WorldPosition().z};
  slotValue = value;
}

void RucksackSlot::BeSelect() {
  if (beSelectSign) beSelectSign->SetActive(true);
}

void RucksackSlot::NoSelect() {
  if (beSelectSign) beSelectSign->SetActive(false);
}

void RucksackSlot::Stop() {
  if (slotValue) slotValue->StopEffect();
}

void RucksackSlot::ShowUI() {
  if (slotValue) slotValue->ShowUI();
}

bool RucksackSlot::IsEmpty() const {
  for (Engine::SceneObject* child : Object().Children())
    if (child->GetComponent<SlotValue>()) return false;
  return true;
}

}  // namespace Script::MoveTable
