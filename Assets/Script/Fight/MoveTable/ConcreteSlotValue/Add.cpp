#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Add.h"

#include <climits>

#include "Assets/Script/Fight/Player.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Add::StopEffect() {
  if (player)
    player->AddAttribute(Parameter);
  else
    EnemyStartRound();
}

void Add::Upgrade(int upgradeLevel) {
  if (upgradeLevel <= 0 || IsMax(upgradeLevel)) return;
  CanUpgradeSlotValue::Upgrade(upgradeLevel);
  nowLevel += upgradeLevel;
  for (int i = 0; i < upgradeLevel; ++i) {
    // Saturates rather than wraps on a record with absurdly many levels.
    Parameter = Parameter > INT_MAX / 2 ? INT_MAX : Parameter * 2;
    Money = Money > (INT_MAX - 2) / 2 ? INT_MAX : Money * 2 + 2;
  }
}

}  // namespace Script::MoveTable::ConcreteSlotValue
