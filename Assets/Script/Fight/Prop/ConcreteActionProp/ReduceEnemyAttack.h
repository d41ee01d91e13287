// ReduceEnemyAttack: lowers the enemy's attack by the first parameter's share of it, then the enemy's round.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class ReduceEnemyAttack : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
