#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"

#include <algorithm>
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
  // Rounding up starts a new level just above a power of two: attribute 16 gives 4 - 4 = 0, 17
  // gives 5 - 4 = 1.
  int k = static_cast<int>(std::ceil(log2)) - MinAttributeSqrt;
  if (k <= nowLevel) return;
  // An attribute beyond the last picture holds the top level.
  if (k >= count) k = count - 1;
  nowLevel = k;
  ChangeSprite(Photo(k));
}

std::string Attack::ExplainNote() const {
  // The colours of the shipped pictures, level by level; a level beyond them has no name.
  static const char* const kColours[] = {"灰色", "银色", "金色", "蓝焰", "紫光"};
  constexpr int kNamed = static_cast<int>(sizeof(kColours) / sizeof(kColours[0]));
  const int levels = std::min(PhotoCount(), kNamed);
  if (levels < 2 || nowLevel < 0 || nowLevel >= levels) return {};
  // Level k (from 1) begins one past 2^(k + MinAttributeSqrt - 1): 17, 33, 65, ...
  std::string out = std::string("剑的颜色表示你的攻击力，现在是") + kColours[nowLevel] + "\n" +
                    std::to_string(1 << MinAttributeSqrt) + "及以下" + kColours[0];
  for (int k = 1; k < levels; ++k)
    out += std::string("，") + std::to_string((1 << (k + MinAttributeSqrt - 1)) + 1) + "起" + kColours[k];
  return out;
}

// Unlike UpgradeByPlayerAttribute, this may also lower the level.
void Attack::SetLevel(int level) {
  if (level < 0 || level >= PhotoCount()) {
    Engine::Log::Warning(Describe() + ": saved level " + std::to_string(level) + " has no picture; level kept");
    return;
  }
  nowLevel = level;
  ChangeSprite(Photo(level));
}

}  // namespace Script::MoveTable::ConcreteSlotValue
