/*
 * Switches the equipment screen's object active or inactive; with none set, both calls do nothing.
 */
#include "Assets/Script/Select/Equipment/EquipmentShowAndHide.h"

#include "Engine/SceneObject.h"

namespace Script::Select {

void EquipmentShowAndHide::ShowUI() {
  if (equipmentBar) equipmentBar->SetActive(true);
}

void EquipmentShowAndHide::HideUI() {
  if (equipmentBar) equipmentBar->SetActive(false);
}

}  // namespace Script::Select
