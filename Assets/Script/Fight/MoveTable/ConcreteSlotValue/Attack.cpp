#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"

#include <cmath>
#include <utility>

#include "Assets/Script/Fight/Player.h"
#include "Engine/Log.h"

namespace Script::MoveTable::ConcreteSlotValue {

void Attack::StopEffect(PlayerAction action) { player->Attack(std::move(action)); }

void Attack::UpgradeByPlayerAttribute(int playerAttribute) {
  int count = PhotoCount();
  if (playerAttribute < 1 || nowLevel >= count - 1) return;
  // The level counts the doublings of the attribute past 2^MinAttributeSqrt; it never falls.
  double log2 = std::log(static_cast<double>(playerAttribute)) / std::log(2.0);
  int k = static_cast<int>(std::ceil(log2)) - MinAttributeSqrt;
  if (k <= nowLevel) return;
  if (k >= count) k = count - 1;
  nowLevel = k;
  ChangeSprite(Photo(k));
}

void Attack::SetLevel(int level) {
  if (level < 0 || level >= PhotoCount()) {
    Engine::Log::Warning(Describe() + ": saved level " + std::to_string(level) + " has no picture; level kept");
    return;
  }
  nowLevel = level;
  ChangeSprite(Photo(level));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
