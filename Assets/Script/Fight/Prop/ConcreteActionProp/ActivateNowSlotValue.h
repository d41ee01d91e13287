// ActivateNowSlotValue: the slot under the marker takes effect again, as if the marker had just stopped there; what
// follows is the slot's business.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class ActivateNowSlotValue : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
