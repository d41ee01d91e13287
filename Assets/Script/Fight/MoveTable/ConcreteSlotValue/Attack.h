// Attack: the fighter attacks; the picture follows the fighter's attribute, not the damage.
#pragma once
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

namespace Script::MoveTable::ConcreteSlotValue {

class Attack : public SlotValue {
 public:
  static constexpr int MinAttributeSqrt = 4;  // attributes up to 2^4 keep level 0

  void StopEffect(PlayerAction action) override;
  void UpgradeByPlayerAttribute(int playerAttribute) override;
  void SetLevel(int level) override;
  // What the sword's colour says: the attack each colour starts at, and the colour now.
  std::string ExplainNote() const override;
};

}  // namespace Script::MoveTable::ConcreteSlotValue
