#include "Assets/Script/Fight/Prop/ConcreteActionProp/FreeUpgradeSlotValue.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Engine/Log.h"

namespace Script::Prop {

bool FreeUpgradeSlotValue::OnPointerClicked(const Engine::PointerEvent&) {
  if (!IsTime()) return true;
  // Outside the player's input the tap is refused as any other; the hint would only mislead.
  if (enemyBar && enemyBar->Phase() != TurnPhase::PlayerInput) {
    static_cast<void>(enemyBar->TryBeginPlayerAction("a prop"));
    return true;
  }
  MoveTable::SlotValue* value = rucksack ? rucksack->GetNowSlotValue() : nullptr;
  if (!value || value->slotType != MoveTable::SlotValueType::CanUpgrade) {
    if (rucksack) rucksack->ShowTip(CannotUpgradeTip);
    return true;
  }
  Use();
  return true;
}

void FreeUpgradeSlotValue::Effect(PlayerAction action) {
  // Used up even on a value at its top level: what Upgrade does there is the value's business.
  if (MoveTable::SlotValue* value = rucksack ? rucksack->GetNowSlotValue() : nullptr)
    value->Upgrade(1);
  else
    Engine::Log::Warning(Describe() + ": no slot value under the marker; nothing is upgraded");
  action.End();
  DestroySelf();
}

}  // namespace Script::Prop
