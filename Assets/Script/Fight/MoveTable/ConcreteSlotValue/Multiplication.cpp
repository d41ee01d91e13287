#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Multiplication.h"

#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable::ConcreteSlotValue {

float Multiplication::GetNowParameter() { return PropParameter(nowLevel); }

float Multiplication::GetNextParameter() { return PropParameter(nowLevel + 1); }

int Multiplication::GetNowMoney() { return MoneyParameter(nowLevel); }

void Multiplication::Upgrade(int upgradeLevel) {
  if (upgradeLevel <= 0 || IsMax(upgradeLevel)) return;
  CanUpgradeSlotValue::Upgrade(upgradeLevel);
  nowLevel += upgradeLevel;
}

void Multiplication::StopEffect() {
  if (!player) {
    EnemyStartRound();
    return;
  }
  int attribute = player->Attribute();
  int product = Tool::Scaled(GetNowParameter(), attribute);
  // AddAttribute ignores a change of 0 or less but still ends the turn.
  long long change = static_cast<long long>(product) - attribute;
  player->AddAttribute(change < INT32_MIN ? INT32_MIN : static_cast<int>(change));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
