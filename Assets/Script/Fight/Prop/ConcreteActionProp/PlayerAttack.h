// PlayerAttack: the fighter runs the same attack as an attack slot starts; the attack run ends in the enemy's round.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class PlayerAttack : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
