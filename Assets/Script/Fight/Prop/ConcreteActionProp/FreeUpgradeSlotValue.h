// FreeUpgradeSlotValue: the slot value under the marker goes up one level for free, then the
// enemy's round. It has its own tap rule: under a value that cannot be upgraded the tap only
// says so ("该格子无法升级"), and the prop stays and no turn passes.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class FreeUpgradeSlotValue : public Prop {
 public:
  static constexpr const char* CannotUpgradeTip = "该格子无法升级";

  void Effect(PlayerAction action) override;
  bool OnPointerClicked(const Engine::PointerEvent&) override;
};

}  // namespace Script::Prop
