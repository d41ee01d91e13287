// ConcreteDice: the marker moves the first parameter's number of slots, by the board's rules for a move; the landing
// slot decides what follows.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"

namespace Script::Prop {

class ConcreteDice : public Prop {
 public:
  void Effect(PlayerAction action) override;
};

}  // namespace Script::Prop
