/*
 * Multiplies the fighter's attribute by the current level's factor. AddAttribute takes a change,
 * not a new total, so a factor of 1.5 on 40 gives 60 and passes on 20.
 */
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Multiplication.h"

#include <cstdint>
#include <utility>

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

float Multiplication::GetNowParameter() { return PropParameter(nowLevel); }

float Multiplication::GetNextParameter() { return PropParameter(nowLevel + 1); }

int Multiplication::GetNowMoney() { return MoneyParameter(nowLevel); }

// Raising the level is enough: factor and price are both looked up by nowLevel.
void Multiplication::Upgrade(int upgradeLevel) { RaiseLevel(upgradeLevel); }

void Multiplication::StopEffect(PlayerAction action) {
  int attribute = player->Attribute();
  // The difference is then taken in 64 bits, so it cannot overflow before Saturate limits it.
  int product = Tool::Scaled(GetNowParameter(), attribute);
  // AddAttribute ignores a change of 0 or less but still ends the turn.
  player->AddAttribute(Tool::Saturate(static_cast<int64_t>(product) - attribute), std::move(action));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
