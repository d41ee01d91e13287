// EquipmentBar: the equipment bought on the world-select screen, read once when the fight scene is
// created, looked up by kind where the rules apply it.
#pragma once
#include <map>

#include "Assets/Script/Fight/Equip/Equipment.h"
#include "Assets/Script/Fight/Equip/EquipmentType.h"
#include "Engine/Component.h"

namespace Script::Equip {

class EquipmentBar : public Engine::Component {
 public:
  // True and the equipment when that kind was bought; the pointer is for immediate use only.
  bool TryGetEquipment(EquipmentType equipmentType, Equipment*& equipment);

  void OnCreate() override;

 private:
  std::map<int, Equipment> _dictionary;
};

}  // namespace Script::Equip
