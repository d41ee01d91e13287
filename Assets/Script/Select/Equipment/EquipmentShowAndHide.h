// EquipmentShowAndHide: opens and closes the equipment upgrade screen (bound to its buttons).
#pragma once
#include "Engine/Component.h"

namespace Script::Select {

class EquipmentShowAndHide : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> equipmentBar;  // the screen (carries EquipmentUpgradeBar)

  void ShowUI();
  void HideUI();
};

}  // namespace Script::Select
