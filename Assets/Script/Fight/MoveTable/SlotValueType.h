// SlotValueType: whether a slot value can be upgraded with money.
#pragma once
#include <cstdint>

namespace Script::MoveTable {

enum class SlotValueType : int32_t {
  Common = 0,      // cannot be upgraded; every value starts as this
  CanUpgrade = 1,  // upgraded with money through the upgrade panel
  Shop = 2,        // declared for the data; no kind takes it
};

}  // namespace Script::MoveTable
