// AllSlotValueUpgrade: every upgradable slot value on the board goes up by the first parameter's number of levels, then
// the enemy's round.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class AllSlotValueUpgrade : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
