// SlotValueKinds: the twelve kinds of board slot value that a slot value record names in its
// `effect`, with what each reads from its record. The factory attaches the kinds' makers by
// these names; the record reader checks records against them.
#pragma once
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/Tool/KindTable.h"

namespace Data {

class SlotValueKinds {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = "Script.MoveTable.ConcreteSlotValue.";

  static const Script::Tool::KindTable<RucksackSlotValueData>& Table();
};

}  // namespace Data
