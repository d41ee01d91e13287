/*
 * Each change is stored first and announced afterwards, so a listener that reads the object back
 * finds the value it was handed.
 */
#include "Assets/Script/Fight/Rules/FighterStats.h"

#include <algorithm>
#include <cstdint>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::Rules {

void FighterStats::Set(int money, int attribute) {
  _money = money;
  _attribute = attribute;
  if (onMoneyChanged) onMoneyChanged(_money);
  if (onAttributeChanged) onAttributeChanged(_attribute);
}

void FighterStats::ChangeMoney(int value) {
  // The sum is formed in 64 bits, so it cannot overflow before it is bounded.
  _money = std::max(Tool::Saturate(static_cast<int64_t>(_money) + value), 0);
  if (onMoneyChanged) onMoneyChanged(_money);
}

void FighterStats::ChangeAttribute(int value) {
  _attribute = Tool::Saturate(static_cast<int64_t>(_attribute) + value);
  if (onAttributeChanged) onAttributeChanged(_attribute);
}

}  // namespace Script::Rules
