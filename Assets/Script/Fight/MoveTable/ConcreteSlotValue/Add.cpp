#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Add.h"

#include <cstdint>
#include <utility>

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Add::StopEffect(PlayerAction action) { player->AddAttribute(Parameter, std::move(action)); }

void Add::Upgrade(int upgradeLevel) {
  if (!RaiseLevel(upgradeLevel)) return;
  for (int i = 0; i < upgradeLevel; ++i) {
    // Saturates rather than wraps on a record with absurdly many levels.
    Parameter = Tool::Saturate(static_cast<int64_t>(Parameter) * 2);
    Money = Tool::Saturate(static_cast<int64_t>(Money) * 2 + 2);
  }
}

}  // namespace Script::MoveTable::ConcreteSlotValue
