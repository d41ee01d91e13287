// AddBuff: gives the fighter the buff whose id is the first parameter, then the enemy's round.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class AddBuff : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
